/*
 * Starts one Java VM for the process, lets tests call Java objects in it and collects what it
 * prints. The VM hands its messages to a hook, which appends them to one shared text under a
 * mutex. A test can note that text's length, do its JNI work and then ask for the complaints added
 * since. Calls into Java check for exceptions as they go and turn them into test failures, since
 * most JNI functions must not be called while an exception is pending.
 */
#include "support/jvm/test_jvm.hpp"

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <memory>
#include <mutex>

#include "engine/platform/jvm_runtime.hpp"
#include "engine/platform/utf16_text.hpp"

namespace testing_support {

namespace {

// The VM's messages come through a plain C hook with no room for a context: kept here.
std::mutex& OutputMutex() {
  static std::mutex m;
  return m;
}
std::string& OutputText() {
  static std::string text;
  return text;
}

jint JNICALL KeepOutput(FILE*, const char* format, va_list args) {
  // vsnprintf uses up a va_list, and the arguments are needed twice: once to measure, once to
  // write.
  va_list copy;
  va_copy(copy, args);
  const int n = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (n <= 0) return n;
  // The extra byte takes the terminating null, which the resize below drops again.
  std::string line(static_cast<std::size_t>(n) + 1, '\0');
  std::vsnprintf(line.data(), line.size(), format, args);
  line.resize(static_cast<std::size_t>(n));
  std::fputs(line.c_str(), stderr);  // still shown with the test's output
  std::lock_guard lock(OutputMutex());
  OutputText() += line;
  return n;
}

// The failure is non-fatal, so the caller goes on with whatever the JNI call returned, which may
// be null.
void ExpectNoException(JNIEnv* env, const char* what) {
  if (!env->ExceptionCheck()) return;
  env->ExceptionDescribe();  // also clears it
  ADD_FAILURE() << "Java exception in " << what;
}

}  // namespace

TestJvm& TestJvm::Get() {
  // Built once on first use, even with several threads asking; a failed start is not tried again
  // and leaves vm() null.
  static TestJvm jvm;
  return jvm;
}

TestJvm::TestJvm() {
  engine::JvmRuntime::Options options;
  options.classPath = {BRAMBLIX_JVM_JAR};
  options.checkJni = true;
  options.output = &KeepOutput;
  std::string error;
  // The runtime only holds the handle; the VM itself lives as long as the process.
  const auto runtime = engine::JvmRuntime::Start(options, error);
  if (!runtime) {
    ADD_FAILURE() << "no Java VM: " << error;
    return;
  }
  vm_ = runtime->vm();
}

JNIEnv* TestJvm::env() const {
  void* env = nullptr;
  // GetEnv fails on a thread that is not attached to the VM, which gives null here.
  if (!vm_ || vm_->GetEnv(&env, JNI_VERSION_1_6) != JNI_OK) return nullptr;
  return static_cast<JNIEnv*>(env);
}

std::string TestJvm::Output() {
  std::lock_guard lock(OutputMutex());
  return OutputText();
}

std::vector<std::string> TestJvm::JniComplaints(std::size_t from) {
  const std::string text = Output();
  std::vector<std::string> out;
  for (std::size_t at = text.find("in native method", from); at != std::string::npos;
       at = text.find("in native method", at + 1)) {
    // Widens the match to its whole line; the search back may pass `from`, so a line begun before
    // it is still given whole.
    const std::size_t start = text.rfind('\n', at);
    const std::size_t end = text.find('\n', at);
    // Without a newline before the match, start is npos and end - start - 1 wraps round to end,
    // which is the length of the first line.
    out.push_back(text.substr(start == std::string::npos ? 0 : start + 1,
                              end == std::string::npos ? std::string::npos : end - start - 1));
  }
  return out;
}

jobject TestJvm::NewActivity() const {
  JNIEnv* e = env();
  jclass cls = e->FindClass("com/tallowfen/bramblix/standin/StandInActivity");
  ExpectNoException(e, "FindClass StandInActivity");
  jmethodID constructor = e->GetMethodID(cls, "<init>", "()V");
  ExpectNoException(e, "StandInActivity()");
  jobject local = e->NewObject(cls, constructor);
  ExpectNoException(e, "new StandInActivity");
  // Only the global reference can be kept and used from other threads. The local ones are deleted
  // by hand because a native thread that does not return to Java keeps them.
  jobject global = e->NewGlobalRef(local);
  e->DeleteLocalRef(local);
  e->DeleteLocalRef(cls);
  return global;
}

jobject TestJvm::NewPlainObject() const {
  JNIEnv* e = env();
  jclass cls = e->FindClass("java/lang/Object");
  ExpectNoException(e, "FindClass Object");
  jmethodID constructor = e->GetMethodID(cls, "<init>", "()V");
  ExpectNoException(e, "Object()");
  jobject local = e->NewObject(cls, constructor);
  ExpectNoException(e, "new Object");
  jobject global = e->NewGlobalRef(local);
  e->DeleteLocalRef(local);
  e->DeleteLocalRef(cls);
  return global;
}

void TestJvm::CallVoid(jobject target, const char* method, const char* signature, ...) const {
  JNIEnv* e = env();
  jclass cls = e->GetObjectClass(target);
  jmethodID id = e->GetMethodID(cls, method, signature);
  ExpectNoException(e, method);
  // The method id stays valid without this reference, since `target` keeps its class loaded.
  e->DeleteLocalRef(cls);
  if (!id) return;
  va_list args;
  va_start(args, signature);
  e->CallVoidMethodV(target, id, args);
  va_end(args);
  ExpectNoException(e, method);
}

int TestJvm::CallInt(jobject target, const char* method, const char* signature, ...) const {
  JNIEnv* e = env();
  jclass cls = e->GetObjectClass(target);
  jmethodID id = e->GetMethodID(cls, method, signature);
  ExpectNoException(e, method);
  e->DeleteLocalRef(cls);
  if (!id) return -1;
  va_list args;
  va_start(args, signature);
  const jint value = e->CallIntMethodV(target, id, args);
  va_end(args);
  ExpectNoException(e, method);
  return value;
}

std::vector<std::string> TestJvm::Calls(jobject activity) const {
  JNIEnv* e = env();
  jclass cls = e->GetObjectClass(activity);
  jmethodID id = e->GetMethodID(cls, "calls", "()[Ljava/lang/String;");
  ExpectNoException(e, "calls");
  e->DeleteLocalRef(cls);
  auto array = static_cast<jobjectArray>(e->CallObjectMethod(activity, id));
  ExpectNoException(e, "calls");
  std::vector<std::string> out;
  if (!array) return out;
  for (jsize i = 0; i < e->GetArrayLength(array); ++i) {
    auto s = static_cast<jstring>(e->GetObjectArrayElement(array, i));
    ExpectNoException(e, "calls()[i]");
    // Reads UTF-16 and converts it, because JNI's own UTF-8 calls use a modified form that encodes
    // characters beyond U+FFFF differently.
    const jchar* chars = e->GetStringChars(s, nullptr);
    out.push_back(engine::Utf16ToUtf8(
        std::u16string_view(reinterpret_cast<const char16_t*>(chars), e->GetStringLength(s))));
    e->ReleaseStringChars(s, chars);
    // Freed in each round, so a long list does not pile up local references.
    e->DeleteLocalRef(s);
  }
  e->DeleteLocalRef(array);
  return out;
}

int TestJvm::GlobalRefs() const {
  JNIEnv* e = env();
  jclass cls = e->FindClass("com/tallowfen/bramblix/standin/StandInActivity");
  ExpectNoException(e, "FindClass StandInActivity");
  jmethodID id = e->GetStaticMethodID(cls, "jniGlobalRefs", "()I");
  ExpectNoException(e, "jniGlobalRefs");
  const jint n = e->CallStaticIntMethod(cls, id);
  ExpectNoException(e, "jniGlobalRefs");
  e->DeleteLocalRef(cls);
  return n;
}

}  // namespace testing_support
