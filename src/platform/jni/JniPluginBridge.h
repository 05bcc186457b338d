#pragma once
// The plugin bridge of a phone build: the plugin's static Java methods called through JNI, and its
// callbacks received by the native method PluginCallbacks.SendMessage (java/com/ninefold), which this
// bridge registers.
//
// A call finds its class by the plugin's dotted name (kept as a global reference from then on) and its
// method by name and by the JNI signature its arguments and result make: a text is a java.lang.String,
// an int an int, a bool a boolean; the result is void, boolean or String. A Java exception, a missing
// class or a missing method is cleared in the VM and thrown on as PluginException with the exception's
// own text ("java.lang.IllegalStateException: no network"). Every local reference a call makes is freed
// before it returns, so a game that calls the plugin for hours never fills the thread's reference table.
//
// Texts cross as UTF-16, never as JNI's modified UTF-8, so characters outside the basic plane arrive
// whole; bytes that are not UTF-8 become U+FFFD.
//
// A phone build makes one from its Java VM when the game starts (the VM SDL's activity runs in) and
// installs it in AndroidHelper::bridge; the plugin's classes must be loadable from the game's thread.
//
// Calls come from the game's thread. Callbacks may come from any Java thread: they wait in an inbox
// until TakeMessages. Only one bridge receives callbacks at a time: the one made last.
#include "platform/PluginBridge.h"

#include <jni.h>

#include <map>
#include <mutex>
#include <string>
#include <vector>

class JniPluginBridge final : public PluginBridge {
public:
    // The class that declares the native SendMessage, in JNI's slashed form.
    static constexpr const char* kCallbackClass = "com/ninefold/PluginCallbacks";

    // Registers the callback method on `callbackClass`; PluginException when that class is not there.
    explicit JniPluginBridge(JavaVM* vm, const std::string& callbackClass = kCallbackClass);
    ~JniPluginBridge() override;
    JniPluginBridge(const JniPluginBridge&) = delete;
    JniPluginBridge& operator=(const JniPluginBridge&) = delete;

    bool OnPhone() const override { return true; }
    void CallStatic(const std::string& className, const std::string& method, const PluginArgs& args) override;
    bool CallStaticBool(const std::string& className, const std::string& method, const PluginArgs& args) override;
    std::string CallStaticText(const std::string& className, const std::string& method,
                               const PluginArgs& args) override;
    std::vector<PluginMessage> TakeMessages() override;

    // The JNI signature of a static method taking `args` and returning `result` ('V', 'Z' or 'S' for
    // String): "(Ljava/lang/String;I)V".
    static std::string Signature(const PluginArgs& args, char result);
    // UTF-8 to UTF-16 and back, as the texts cross.
    static std::u16string ToUtf16(const std::string& utf8);
    static std::string ToUtf8(const std::u16string& utf16);

private:
    template <class R>
    R Invoke(const std::string& className, const std::string& method, const PluginArgs& args, char result);
    JNIEnv* Env() const;
    jclass ClassOf(JNIEnv* env, const std::string& className);
    jmethodID MethodOf(JNIEnv* env, jclass cls, const std::string& className, const std::string& method,
                       const std::string& signature);
    void Receive(PluginMessage message);

    static void JNICALL OnSendMessage(JNIEnv* env, jclass, jstring objectName, jstring method, jstring argument);

    JavaVM* vm_;
    jclass callbacks_ = nullptr;
    std::map<std::string, jclass> classes_;
    std::map<std::string, jmethodID> methods_;

    std::mutex inboxMutex_;
    std::vector<PluginMessage> inbox_;
};
