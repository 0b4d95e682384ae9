#pragma once
// Fails a test that leaves more Ref objects alive than it found, counted after a world reset
// (every shared instance and engine cache let go, the frame pool drained). A test that keeps
// objects alive elsewhere on purpose calls allowLeaksInThisTest().

namespace slots::test {

void allowLeaksInThisTest();

}  // namespace slots::test
