/*
 * Carries calls from C++ to static Java methods and brings Java callbacks back as queued messages.
 * A call runs through Invoke, which gets this thread's JNIEnv, finds the class and method in the
 * caches or the VM, converts the arguments, makes the call and turns a pending Java exception into
 * a PluginException before it reads the result. A callback enters at OnSendMessage, which finds
 * the current bridge under receiverMutex and puts the message in that bridge's inbox, where
 * TakeMessages collects it. The inbox has its own mutex, but the class and method caches have
 * none, so calls must stay on one thread.
 */
#include "platform/jni/JniPluginBridge.h"

#include "platform/PluginException.h"

#include <type_traits>
#include <utility>

namespace {

// The bridge the native SendMessage hands its messages to. One per process, as the Java VM and the
// registration of the native method are; guarded because callbacks come from the plugin's threads.
std::mutex receiverMutex;
// Not owned: the constructor sets it as its last step and the destructor clears it, so it points
// to a live bridge or is null.
JniPluginBridge* receiver = nullptr;

constexpr const char* kStringType = "Ljava/lang/String;";
constexpr char32_t kReplacement = 0xFFFD;

// Frees one local reference at the end of its scope.
class LocalRef {
public:
    // Takes over the reference; null is accepted and then nothing is freed. DeleteLocalRef is one
    // of the few JNI functions allowed while an exception is pending, so this may also run during
    // a failure.
    LocalRef(JNIEnv* env, jobject object) : env_(env), object_(object) {}
    ~LocalRef() {
        if (object_) env_->DeleteLocalRef(object_);
    }
    // A copy would delete the same reference twice.
    LocalRef(const LocalRef&) = delete;
    LocalRef& operator=(const LocalRef&) = delete;

private:
    JNIEnv* env_;
    jobject object_;
};

// A null Java string gives an empty text, so callers can't tell null from "". No exception may be
// pending when this is called.
std::string FromJavaString(JNIEnv* env, jstring text) {
    if (!text) return {};
    // The length counts UTF-16 units, not characters: one emoji outside the basic plane counts as
    // 2. GetStringRegion then copies into our own buffer, so there is nothing to release
    // afterwards.
    const jsize length = env->GetStringLength(text);
    std::u16string units(static_cast<size_t>(length), u'\0');
    env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(units.data()));
    return JniPluginBridge::ToUtf8(units);
}

// The pending exception's own text ("java.lang.IllegalStateException: message"); the VM is left without
// a pending exception.
std::string TakeException(JNIEnv* env) {
    // The order is fixed: the throwable must be fetched before ExceptionClear drops it, and the
    // exception must be cleared before FindClass and the other JNI calls below are allowed.
    jthrowable thrown = env->ExceptionOccurred();
    env->ExceptionClear();
    LocalRef thrownRef(env, thrown);
    std::string text = "a Java exception that could not be described";
    jclass objectClass = env->FindClass("java/lang/Object");
    LocalRef objectRef(env, objectClass);
    // Looking up toString on Object serves any throwable, since the call still dispatches to the
    // override of the actual class.
    jmethodID toString = objectClass ? env->GetMethodID(objectClass, "toString", "()Ljava/lang/String;") : nullptr;
    if (toString && thrown) {
        auto described = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
        LocalRef describedRef(env, described);
        if (!env->ExceptionCheck() && described) text = FromJavaString(env, described);
    }
    // The lookups or toString itself may have thrown in turn. That second exception is dropped and
    // the fallback text stands.
    if (env->ExceptionCheck()) env->ExceptionClear();
    return text;
}

// Belongs directly after a JNI call that can raise an exception. TakeException runs before the C++
// throw, so the VM is already clear while the stack unwinds.
void ThrowIfPending(JNIEnv* env) {
    if (env->ExceptionCheck()) throw PluginException(TakeException(env));
}

jstring NewJavaString(JNIEnv* env, const std::string& text) {
    const std::u16string units = JniPluginBridge::ToUtf16(text);
    // The length is passed explicitly, so a zero character inside the text does not cut it short.
    jstring made = env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
    ThrowIfPending(env);
    return made;
}

// A call's arguments as JNI values; the strings made for them are freed with it.
class Arguments {
public:
    // A destructor does not run for an object whose constructor threw, hence the catch: if the
    // third string fails, the first two are freed here.
    Arguments(JNIEnv* env, const PluginArgs& args) : env_(env) {
        values_.reserve(args.size());
        try {
            for (const PluginArg& arg : args) {
                // A jvalue is a union, and the VM reads the member that the signature names. The
                // branches here must therefore match those in Signature, type for type and in the
                // same order.
                jvalue value{};
                if (const auto* text = std::get_if<std::string>(&arg)) {
                    value.l = NewJavaString(env, *text);
                    strings_.push_back(value.l);
                } else if (const auto* number = std::get_if<int>(&arg)) {
                    value.i = static_cast<jint>(*number);
                } else {
                    value.z = std::get<bool>(arg) ? JNI_TRUE : JNI_FALSE;
                }
                values_.push_back(value);
            }
        } catch (...) {
            Free();
            throw;
        }
    }
    ~Arguments() { Free(); }
    Arguments(const Arguments&) = delete;
    Arguments& operator=(const Arguments&) = delete;

    const jvalue* data() const { return values_.empty() ? nullptr : values_.data(); }

private:
    void Free() {
        for (jobject s : strings_) env_->DeleteLocalRef(s);
        strings_.clear();
    }

    // A JNIEnv belongs to one thread, so this object must be destroyed on the thread that made it.
    JNIEnv* env_;
    std::vector<jvalue> values_;
    std::vector<jobject> strings_;
};

} // namespace

JniPluginBridge::JniPluginBridge(JavaVM* vm, const std::string& callbackClass) : vm_(vm) {
    JNIEnv* env = Env();
    jclass local = env->FindClass(callbackClass.c_str());
    ThrowIfPending(env);
    // A local reference is good only for this thread and native frame; the global one lasts until
    // the destructor deletes it.
    callbacks_ = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    // The name and signature are constants; the table is const in newer jni.h and not in older ones.
    static char name[] = "SendMessage";
    // Three strings in, nothing back: this has to agree with the parameters of OnSendMessage,
    // because the VM calls that function pointer on the strength of this text alone.
    static char signature[] = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";
    const JNINativeMethod methods[] = {{name, signature, reinterpret_cast<void*>(&JniPluginBridge::OnSendMessage)}};
    if (env->RegisterNatives(callbacks_, methods, 1) != JNI_OK) {
        std::string why = env->ExceptionCheck() ? TakeException(env) : "RegisterNatives failed";
        // The destructor will not run after the throw below, so the global reference has to be
        // given back by hand.
        env->DeleteGlobalRef(callbacks_);
        throw PluginException(why);
    }
    // Done last, once nothing more can fail. A callback that arrives between registration and this
    // point goes to the earlier bridge, or is dropped if there is none.
    const std::lock_guard<std::mutex> lock(receiverMutex);
    receiver = this;
}

JniPluginBridge::~JniPluginBridge() {
    bool wasReceiver = false;
    {
        // OnSendMessage holds this mutex while it delivers, so once the block is left no callback
        // is still using this bridge and none can reach it later.
        const std::lock_guard<std::mutex> lock(receiverMutex);
        if (receiver == this) {
            receiver = nullptr;
            wasReceiver = true;
        }
    }
    // Env throws when it has no environment to give, and an exception must not leave a destructor.
    try {
        JNIEnv* env = Env();
        // A newer bridge has registered the method again; leave it to that one.
        if (wasReceiver) env->UnregisterNatives(callbacks_);
        // Only the class references need returning; the cached method IDs are not references.
        env->DeleteGlobalRef(callbacks_);
        for (auto& [name, cls] : classes_) env->DeleteGlobalRef(cls);
    } catch (const PluginException&) {
        // No VM to give the references back to.
    }
}

// Asked for anew at each call because a JNIEnv is valid only on its own thread. A thread unknown
// to the VM is attached first, after which GetEnv succeeds for it directly.
JNIEnv* JniPluginBridge::Env() const {
    JNIEnv* env = nullptr;
    const jint state = vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (state == JNI_OK) return env;
    if (state == JNI_EDETACHED) {
#ifdef __ANDROID__
        // Android's jni.h declares this parameter as JNIEnv**, the desktop one as void**, hence
        // the two spellings.
        if (vm_->AttachCurrentThread(&env, nullptr) == JNI_OK) return env;
#else
        if (vm_->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) == JNI_OK) return env;
#endif
    }
    throw PluginException("no Java environment on this thread");
}

jclass JniPluginBridge::ClassOf(JNIEnv* env, const std::string& className) {
    auto it = classes_.find(className);
    if (it != classes_.end()) return it->second;
    // FindClass wants slashes, so "com.example.Tool" is looked up as "com/example/Tool", while the
    // cache keeps the dotted name. A failed lookup throws before the insert, so the next call
    // tries again.
    std::string slashed = className;
    for (char& c : slashed)
        if (c == '.') c = '/';
    jclass local = env->FindClass(slashed.c_str());
    ThrowIfPending(env);
    auto global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    classes_.emplace(className, global);
    return global;
}

jmethodID JniPluginBridge::MethodOf(JNIEnv* env, jclass cls, const std::string& className, const std::string& method,
                                    const std::string& signature) {
    // The signature is part of the key, so overloads get entries of their own, as in
    // "com.example.Tool.track(Ljava/lang/String;)V". A cached ID stays valid because the global
    // reference from ClassOf keeps its class from being unloaded.
    const std::string key = className + "." + method + signature;
    auto it = methods_.find(key);
    if (it != methods_.end()) return it->second;
    jmethodID id = env->GetStaticMethodID(cls, method.c_str(), signature.c_str());
    ThrowIfPending(env);
    methods_.emplace(key, id);
    return id;
}

// R and `result` must be paired as void with 'V', bool with 'Z' and std::string with 'S': R picks
// the JNI call, `result` only the signature, and the compiler does not compare them.
template <class R>
R JniPluginBridge::Invoke(const std::string& className, const std::string& method, const PluginArgs& args,
                          char result) {
    JNIEnv* env = Env();
    jclass cls = ClassOf(env, className);
    jmethodID id = MethodOf(env, cls, className, method, Signature(args, result));
    // Made after both lookups, so a missing class or method throws before any Java string exists.
    // It lives to the end of the function, which keeps the strings valid during the call.
    const Arguments values(env, args);
    if constexpr (std::is_void_v<R>) {
        env->CallStaticVoidMethodA(cls, id, values.data());
        ThrowIfPending(env);
    } else if constexpr (std::is_same_v<R, bool>) {
        // The returned value means nothing while an exception is pending, so the check comes
        // before it is used.
        const jboolean answer = env->CallStaticBooleanMethodA(cls, id, values.data());
        ThrowIfPending(env);
        return answer == JNI_TRUE;
    } else {
        auto answer = static_cast<jstring>(env->CallStaticObjectMethodA(cls, id, values.data()));
        // Owned before the check, so the reference is freed on each way out, after the text has
        // been copied.
        const LocalRef answerRef(env, answer);
        ThrowIfPending(env);
        return FromJavaString(env, answer);
    }
}

void JniPluginBridge::CallStatic(const std::string& className, const std::string& method, const PluginArgs& args) {
    Invoke<void>(className, method, args, 'V');
}

bool JniPluginBridge::CallStaticBool(const std::string& className, const std::string& method, const PluginArgs& args) {
    return Invoke<bool>(className, method, args, 'Z');
}

std::string JniPluginBridge::CallStaticText(const std::string& className, const std::string& method,
                                            const PluginArgs& args) {
    return Invoke<std::string>(className, method, args, 'S');
}

std::vector<PluginMessage> JniPluginBridge::TakeMessages() {
    const std::lock_guard<std::mutex> lock(inboxMutex_);
    // Swapping in an empty vector under the lock hands each message out once, in order of arrival,
    // and keeps the lock short.
    return std::exchange(inbox_, {});
}

void JniPluginBridge::Receive(PluginMessage message) {
    // Taken while OnSendMessage already holds receiverMutex. Keep that order: TakeMessages takes
    // only this mutex, so the two cannot deadlock.
    const std::lock_guard<std::mutex> lock(inboxMutex_);
    inbox_.push_back(std::move(message));
}

void JNICALL JniPluginBridge::OnSendMessage(JNIEnv* env, jclass, jstring objectName, jstring method, jstring argument) {
    // Converted before locking, so other Java threads don't wait for it. Null strings arrive as
    // empty texts.
    PluginMessage message{FromJavaString(env, objectName), FromJavaString(env, method), FromJavaString(env, argument)};
    const std::lock_guard<std::mutex> lock(receiverMutex);
    if (receiver) receiver->Receive(std::move(message));
}

// A string, an int and a bool with result 'V' give "(Ljava/lang/String;IZ)V"; no arguments with
// 'S' give "()Ljava/lang/String;".
std::string JniPluginBridge::Signature(const PluginArgs& args, char result) {
    std::string signature = "(";
    for (const PluginArg& arg : args) {
        if (std::holds_alternative<std::string>(arg)) signature += kStringType;
        else if (std::holds_alternative<int>(arg)) signature += 'I';
        else signature += 'Z';
    }
    signature += ')';
    // 'S' is this class's own mark for a String result. In JNI it means short, so it must not
    // reach the signature as it is.
    if (result == 'S') signature += kStringType;
    else signature += result;
    return signature;
}

// Decodes one sequence per round. For C3 A9 the lead gives length 2 and the bits 3, and the next
// byte adds 0x29, making 0xE9.
std::u16string JniPluginBridge::ToUtf16(const std::string& utf8) {
    std::u16string out;
    out.reserve(utf8.size());
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(utf8[i]); };
    for (size_t i = 0; i < utf8.size();) {
        const unsigned char lead = byte(i);
        size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        char32_t code = kReplacement;
        // A stray continuation byte or a sequence cut off by the end costs one byte and gives one
        // U+FFFD, so a final E2 82 yields two of them.
        if (length == 0 || i + length > utf8.size()) {
            length = 1;
        } else {
            // The shift leaves only the lead's payload bits: 0x1F for two bytes, 0x0F for three,
            // 0x07 for four.
            code = length == 1 ? lead : lead & (0x7F >> length);
            for (size_t k = 1; k < length; ++k) {
                if ((byte(i + k) & 0xC0) != 0x80) {
                    code = kReplacement;
                    // Only the bytes before the offending one are consumed, so it is read again as
                    // a new lead: E2 41 42 becomes U+FFFD, "A", "B".
                    length = k;
                    break;
                }
                code = (code << 6) | (byte(i + k) & 0x3F);
            }
            // Overlong forms, surrogates and values past the last plane are not characters.
            static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
            // The table is indexed by length. C0 80 decodes to 0, below the 0x80 that two bytes
            // must reach, and is replaced as a whole by one U+FFFD.
            if (code != kReplacement &&
                (code < kSmallest[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF))
                code = kReplacement;
        }
        i += length;
        if (code >= 0x10000) {
            // U+1F600 leaves 0xF600, whose upper ten bits are 0x3D and lower ten 0x200, giving the
            // pair D83D DE00.
            code -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(code));
        }
    }
    return out;
}

std::string JniPluginBridge::ToUtf8(const std::u16string& utf16) {
    std::string out;
    out.reserve(utf16.size());
    for (size_t i = 0; i < utf16.size(); ++i) {
        char32_t code = utf16[i];
        // The bounds test stands before the reads of the next unit, so a high surrogate at the
        // very end counts as unpaired.
        if (code >= 0xD800 && code <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF) {
            code = 0x10000 + ((code - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
            ++i;
        } else if (code >= 0xD800 && code <= 0xDFFF) {
            // Only the lone half is replaced; the unit after it gets its own turn.
            code = kReplacement;
        }
        if (code < 0x80) {
            out.push_back(static_cast<char>(code));
        } else if (code < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (code >> 6)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else if (code < 0x10000) {
            // U+20AC splits into 2, 2 and 0x2C, giving E2 82 AC.
            out.push_back(static_cast<char>(0xE0 | (code >> 12)));
            out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else {
            // U+1F600 splits into 0, 0x1F, 0x18 and 0, giving F0 9F 98 80.
            out.push_back(static_cast<char>(0xF0 | (code >> 18)));
            out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        }
    }
    return out;
}
