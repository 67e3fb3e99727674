#include "engine/java/Jvm.h"

#include "engine/base/Log.h"
#include "engine/base/NoThrow.h"
#include "engine/platform/Application.h"

#include <jni.h>

namespace engine::java {
namespace {

JavaVM* jvm = nullptr;

/// Null on a thread that the JVM does not know.
JNIEnv* environment()
{
    void* found = nullptr;
    return jvm->GetEnv(&found, JNI_VERSION_1_6) == JNI_OK ? static_cast<JNIEnv*>(found) : nullptr;
}

/// One call of a Java method. It owns every local reference made for it, and lets no exception out.
class Call {
public:
    explicit Call(JNIEnv& env) : env_(env), hasFrame_(env.PushLocalFrame(32) == JNI_OK) {}
    ~Call()
    {
        env_.ExceptionClear();
        if (hasFrame_)
            env_.PopLocalFrame(nullptr);
    }
    Call(const Call&) = delete;
    Call& operator=(const Call&) = delete;

    bool find(const Method& method)
    {
        owner_ = hasFrame_ ? env_.FindClass(method.classPath.c_str()) : nullptr;
        id_ = owner_ ? env_.GetStaticMethodID(owner_, method.name.c_str(), method.descriptor.c_str()) : nullptr;
        return id_ != nullptr;
    }

    /// Empty when Java throws.
    std::optional<Value> run(const Arguments& arguments, const Value& resultType)
    {
        std::vector<jvalue> values;
        for (const Value& argument : arguments) {
            values.push_back(std::visit([this](const auto& value) { return toJava(value); }, argument));
            if (threw())
                return std::nullopt;
        }
        Value result = std::visit([&](const auto& type) { return Value(returning(type, values.data())); }, resultType);
        if (threw())
            return std::nullopt;
        return result;
    }

private:
    bool threw() { return env_.ExceptionCheck(); }

    jvalue toJava(std::monostate) { return {}; }
    jvalue toJava(bool value) { return {.z = value}; }
    jvalue toJava(int value) { return {.i = value}; }
    jvalue toJava(float value) { return {.f = value}; }

    // JNI's own "UTF" functions use a variant that garbles emoji and trusts its input, so Java converts the texts.
    jvalue toJava(const std::string& text)
    {
        const auto length = static_cast<jsize>(text.size());
        const jbyteArray bytes = env_.NewByteArray(length);
        if (!bytes)
            return {};
        env_.SetByteArrayRegion(bytes, 0, length, reinterpret_cast<const jbyte*>(text.data()));
        const jclass string = env_.FindClass("java/lang/String");
        const jmethodID decode = env_.GetMethodID(string, "<init>", "([BLjava/lang/String;)V");
        return {.l = env_.NewObject(string, decode, bytes, env_.NewStringUTF("UTF-8"))};
    }

    std::string fromJava(jobject string)
    {
        const jmethodID encode = env_.GetMethodID(env_.GetObjectClass(string), "getBytes", "(Ljava/lang/String;)[B");
        const auto bytes = static_cast<jbyteArray>(env_.CallObjectMethod(string, encode, env_.NewStringUTF("UTF-8")));
        if (threw())
            return {};
        std::string text(env_.GetArrayLength(bytes), '\0');
        env_.GetByteArrayRegion(bytes, 0, static_cast<jsize>(text.size()), reinterpret_cast<jbyte*>(text.data()));
        return text;
    }

    std::monostate returning(std::monostate, const jvalue* values)
    {
        env_.CallStaticVoidMethodA(owner_, id_, values);
        return {};
    }
    bool returning(bool, const jvalue* values) { return env_.CallStaticBooleanMethodA(owner_, id_, values); }
    int returning(int, const jvalue* values) { return env_.CallStaticIntMethodA(owner_, id_, values); }
    float returning(float, const jvalue* values) { return env_.CallStaticFloatMethodA(owner_, id_, values); }
    std::string returning(const std::string&, const jvalue* values)
    {
        const jobject string = env_.CallStaticObjectMethodA(owner_, id_, values);
        return threw() || !string ? std::string() : fromJava(string);
    }

    JNIEnv& env_;
    bool hasFrame_;
    jclass owner_ = nullptr;
    jmethodID id_ = nullptr;
};

} // namespace

bool hasJvm()
{
    return jvm != nullptr;
}

std::optional<Value> callInJvm(const Method& method, const Arguments& arguments, const Value& fallback)
{
    JNIEnv* env = environment();
    if (!env)
        return std::nullopt;
    Call call(*env);
    if (!call.find(method))
        return std::nullopt;
    const std::optional<Value> result = call.run(arguments, fallback);
    if (!result)
        logLine("Java method threw an exception: %s", method.signature().c_str());
    return result.value_or(fallback);
}

} // namespace engine::java

/// The load hook: the JVM calls it when the Java part loads the library. A game that cannot start fails the load, which
/// Java can catch.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*)
{
    engine::java::jvm = vm;
    JNIEnv* environment = nullptr;
    vm->GetEnv(reinterpret_cast<void**>(&environment), JNI_VERSION_1_6);
    return engine::noThrow("JNI_OnLoad", jint{JNI_ERR}, [environment] {
        nativeEntry(environment);
        return jint{JNI_VERSION_1_6};
    });
}
