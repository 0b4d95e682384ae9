// What one host call costs through the JNI bridge, with its class and method looked up anew
// each time, and what one native callback costs. Goal: each call of the size the game makes (a
// price request for its few products, a spin's event) under 20 µs, far below a 16.7 ms frame.
#include <benchmark/benchmark.h>
#include <jni.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "kit/VnGameCommon.h"
#include "kit/VnHostCallbacks.h"
#include "kit/VnThirdPartyLib.h"
#include "kit/VnUmengHelper.h"

namespace {

constexpr const char* kHelper = "com/vantorel/slot/slotmachines/VnJniHelper";

// The VM, started on first use with the benchmark's host classes, and the library loaded as
// the shell loads it.
JNIEnv* jvm() {
    static JNIEnv* env = [] {
        std::string classPath = std::string("-Djava.class.path=") + SLOTS_JNI_CLASS_PATH;
        std::string heap = "-Xmx64m";
        JavaVMOption options[] = {{classPath.data(), nullptr}, {heap.data(), nullptr}};
        JavaVMInitArgs init{};
        init.version = JNI_VERSION_1_8;
        init.nOptions = 2;
        init.options = options;
        JavaVM* vm = nullptr;
        void* e = nullptr;
        if (JNI_CreateJavaVM(&vm, &e, &init) != JNI_OK) {
            std::fprintf(stderr, "the JVM did not start\n");
            std::exit(1);
        }
        auto* env = static_cast<JNIEnv*>(e);
        jclass helper = env->FindClass(kHelper);
        jmethodID load = helper ? env->GetStaticMethodID(helper, "loadGameLibrary", "(Ljava/lang/String;)V") : nullptr;
        if (load) env->CallStaticVoidMethod(helper, load, env->NewStringUTF(SLOTS_JNI_LIBRARY));
        if (!load || env->ExceptionCheck()) {
            env->ExceptionDescribe();
            std::fprintf(stderr, "could not load %s\n", SLOTS_JNI_LIBRARY);
            std::exit(1);
        }
        return env;
    }();
    return env;
}

void BM_VoidCall(benchmark::State& state) {
    jvm();
    for (auto _ : state) vantorel::VnGameCommon::openRateUrl();
}
BENCHMARK(BM_VoidCall);

void BM_StringAnswer(benchmark::State& state) {
    jvm();
    for (auto _ : state) benchmark::DoNotOptimize(vantorel::VnGameCommon::getAppName());
}
BENCHMARK(BM_StringAnswer);

// The price request of a store of `range(0)` products.
void BM_PriceRequest(benchmark::State& state) {
    jvm();
    std::vector<std::string> ids;
    for (int i = 0; i < state.range(0); ++i) ids.push_back("com.vantorel.slots.coins" + std::to_string(i));
    for (auto _ : state) vantorel::VnThirdPartyLib::requestLocalizedPrice(ids);
}
BENCHMARK(BM_PriceRequest)->Arg(8)->Arg(64);

// A spin's analytics event: a name and three attribute pairs.
void BM_EventWithAttributes(benchmark::State& state) {
    jvm();
    const vantorel::VnEventAttributes attributes{{"Bet", "100"}, {"Slots_Index", "1"}, {"Result", "BigWin"}};
    for (auto _ : state) vantorel::VnUmengHelper::event("Spin", attributes);
}
BENCHMARK(BM_EventWithAttributes);

// The shell calling the game: Java reports purchases in a loop; each reaches the handler.
void BM_NativeCallback(benchmark::State& state) {
    JNIEnv* env = jvm();
    long long received = 0;
    vantorel::hostCallbackHandlers().didPurchaseProduct = [&](const std::string&, const std::string&) { ++received; };
    jclass helper = env->FindClass(kHelper);
    jmethodID deliver = env->GetStaticMethodID(helper, "deliverPurchases", "(I)V");
    constexpr int kBatch = 1000;
    for (auto _ : state) env->CallStaticVoidMethod(helper, deliver, kBatch);
    env->DeleteLocalRef(helper);
    vantorel::hostCallbackHandlers().didPurchaseProduct = nullptr;
    state.SetItemsProcessed(received);
    if (received != static_cast<long long>(state.iterations()) * kBatch) state.SkipWithError("callbacks were lost");
}
BENCHMARK(BM_NativeCallback);

}  // namespace
