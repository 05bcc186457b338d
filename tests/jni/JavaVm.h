#pragma once
// The one Java VM of the JNI test program, made before the first test with the test classes on its class
// path and JNI's own checks on (-Xcheck:jni), which report a misused call or a local reference table
// grown past its capacity. Everything the VM writes is kept for the tests to read.
#include <jni.h>

#include <string>

namespace testvm {

JavaVM* Vm();
// What the VM has written since it started (its warnings among it).
std::string Output();

} // namespace testvm
