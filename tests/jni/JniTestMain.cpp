/*
 * Runs the GoogleTest binary with one in-process Java VM, started with JNI checking before any
 * test. What the VM prints through its vfprintf hook gathers in one string, which tests read
 * through testvm. Vm() stays null until SetUp has run inside RUN_ALL_TESTS.
 */
#include "JavaVm.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

namespace {

JavaVM* vm = nullptr;
std::mutex outputMutex;
std::string output;

jint JNICALL KeepOutput(FILE*, const char* format, va_list args) {
    va_list again;
    // Measuring uses up the list it is given, so it gets a copy and args stays fresh for the real
    // formatting.
    va_copy(again, args);
    const int length = std::vsnprintf(nullptr, 0, format, again);
    va_end(again);
    if (length <= 0) return 0;
    // One byte more for the terminator: "abc" needs 4 bytes, of which 3 are appended.
    std::vector<char> text(static_cast<size_t>(length) + 1);
    std::vsnprintf(text.data(), text.size(), format, args);
    const std::lock_guard<std::mutex> lock(outputMutex);
    output.append(text.data(), static_cast<size_t>(length));
    return length;
}

class JavaVmEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        static std::string classPath = std::string("-Djava.class.path=") + NINEFOLD_JNI_CLASSES;
        static char checks[] = "-Xcheck:jni";
        static char hook[] = "vfprintf";
        JavaVMOption options[] = {
            {classPath.data(), nullptr},
            {checks, nullptr},
            {hook, reinterpret_cast<void*>(&KeepOutput)},
        };
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = 3;
        args.options = options;
        args.ignoreUnrecognized = JNI_FALSE;
        JNIEnv* env = nullptr;
        const jint made = JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args);
        ASSERT_EQ(made, JNI_OK) << "no Java VM";
    }
    // The VM is left to the end of the process: one that has been destroyed cannot be made again, and
    // destroying it waits for threads the tests do not own.
};

} // namespace

namespace testvm {

JavaVM* Vm() { return vm; }

// Copies under the lock, as VM threads may still be appending. Nothing clears the text, so it
// includes output from earlier tests.
std::string Output() {
    const std::lock_guard<std::mutex> lock(outputMutex);
    return output;
}

} // namespace testvm

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new JavaVmEnvironment);
    return RUN_ALL_TESTS();
}
