#pragma once
// A precondition check for the guards that would otherwise drop a call without a word: when
// `condition` does not hold, logs a warning naming the function and the condition, then returns
// what follows it (nothing in a void function). For preconditions only (a missing configuration
// entry, a null argument, no machine chosen): a value that may normally be absent keeps its
// plain early return.
//
//     VN_REQUIRE(cfg, false);   // in a function returning bool
//     VN_REQUIRE(product);      // in a void function

#include "kit/LogUtil.h"

#define VN_REQUIRE(condition, ...)                                                 \
    do {                                                                           \
        if (!(condition)) {                                                        \
            LogUtil::warn("%s: precondition '%s' failed", __func__, #condition);   \
            return __VA_ARGS__;                                                    \
        }                                                                          \
    } while (0)
