#pragma once
// Fails a test that leaves more Ref objects alive than it found (after the frame pool drains).
// Tests that create process-wide singletons holding objects call allowLeaksInThisTest().

namespace slots::test {

void allowLeaksInThisTest();

}  // namespace slots::test
