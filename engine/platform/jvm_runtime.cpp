/*
 * Finds a Java VM library, loads it with dlopen and either joins the VM already running in the
 * process or creates one, then makes Java objects in it. Start() takes the library named in the
 * options or asks FindLibrary(), looks up two JNI entry points by name, and wraps the VM in a
 * JvmRuntime. NewObject() works through the JNIEnv its caller passes in, so the runtime keeps no
 * thread state of its own. Failures come back as null plus a message in `error`; on success
 * `error` is left untouched.
 */
#include "engine/platform/jvm_runtime.hpp"

#include <dlfcn.h>
// Built under AddressSanitizer (g++ says so with a macro, clang with a feature test).
#if defined(__SANITIZE_ADDRESS__)
#define BRAMBLIX_ADDRESS_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// The feature test sits in an #if of its own because a preprocessor without __has_feature could
// not parse the call on the same line as the defined() check.
#define BRAMBLIX_ADDRESS_SANITIZED 1
#endif
#endif
#if defined(BRAMBLIX_ADDRESS_SANITIZED)
#include <sanitizer/lsan_interface.h>
#endif

#include <cstdlib>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

using CreateJavaVm = jint(JNICALL*)(JavaVM**, void**, void*);
using GetCreatedJavaVms = jint(JNICALL*)(JavaVM**, jsize, jsize*);

std::optional<fs::path> Existing(const fs::path& p) {
  // The error code keeps is_regular_file from throwing; a path that cannot be examined counts as
  // absent.
  std::error_code ec;
  if (!p.empty() && fs::is_regular_file(p, ec)) return p;
  return std::nullopt;
}

std::optional<fs::path> InJavaHome(const fs::path& home) {
  if (auto p = Existing(home / "lib" / "server" / "libjvm.so")) return p;
  return Existing(home / "jre" / "lib" / "server" / "libjvm.so");  // Java 8's layout
}

}  // namespace

std::optional<fs::path> JvmRuntime::FindLibrary() {
  // A set BRAMBLIX_LIBJVM is final: if it names no regular file the answer is nullopt, and no
  // other place is tried. JAVA_HOME below is softer, and a miss there goes on to the next place.
  if (const char* lib = std::getenv("BRAMBLIX_LIBJVM"); lib && *lib) return Existing(lib);
  if (const char* home = std::getenv("JAVA_HOME"); home && *home)
    if (auto p = InJavaHome(home)) return p;
#ifdef BRAMBLIX_BUILD_LIBJVM
  if (auto p = Existing(BRAMBLIX_BUILD_LIBJVM)) return p;
#endif
  std::error_code ec;
  if (const char* path = std::getenv("PATH"); path && *path) {
    std::string dirs = path;
    // With "/a:/b" (size 5) start runs 0, 3, 6. The min() turns "no more colons" into the end of
    // the text, so the last folder is still tried before 6 ends the loop.
    for (std::size_t start = 0; start <= dirs.size();) {
      const std::size_t end = std::min(dirs.find(':', start), dirs.size());
      const fs::path java = fs::path(dirs.substr(start, end - start)) / "java";
      if (fs::exists(java, ec)) {
        // For example /usr/bin/java may resolve to /usr/lib/jvm/x/bin/java; dropping two parts
        // gives the home /usr/lib/jvm/x.
        const fs::path real = fs::canonical(java, ec);  // bin/java of the JDK behind the links
        if (!ec)
          if (auto p = InJavaHome(real.parent_path().parent_path())) return p;
      }
      start = end + 1;
    }
  }
  if (auto p = InJavaHome("/usr/lib/jvm/default-java")) return p;
  // If the folder cannot be opened, `ec` is set and the iterator equals the end, so the loop body
  // does not run.
  for (const auto& entry : fs::directory_iterator("/usr/lib/jvm", ec))
    if (auto p = InJavaHome(entry.path())) return p;
  return std::nullopt;
}

std::unique_ptr<JvmRuntime> JvmRuntime::Start(const Options& options, std::string& error) {
  const auto library = options.library ? Existing(*options.library) : FindLibrary();
  if (!library) {
    error =
        "no Java VM (libjvm.so) found; install a JDK (openjdk-17-jdk-headless) or set "
        "BRAMBLIX_LIBJVM";
    return nullptr;
  }
  void* handle = dlopen(library->c_str(), RTLD_NOW | RTLD_GLOBAL);
  if (!handle) {
    const char* why = dlerror();
    error = "cannot load " + library->string() + ": " + (why ? why : "unknown reason");
    return nullptr;
  }
  auto create = reinterpret_cast<CreateJavaVm>(dlsym(handle, "JNI_CreateJavaVM"));
  auto created = reinterpret_cast<GetCreatedJavaVms>(dlsym(handle, "JNI_GetCreatedJavaVMs"));
  if (!create || !created) {
    // Closing is fine here because no VM has been started from this library.
    error = library->string() + " is not a Java VM";
    dlclose(handle);
    return nullptr;
  }

  JavaVM* vm = nullptr;
  jsize count = 0;
  if (created(&vm, 1, &count) == JNI_OK && count > 0)
    return std::unique_ptr<JvmRuntime>(new JvmRuntime(handle, vm, false));

#if defined(BRAMBLIX_ADDRESS_SANITIZED)
  // LeakSanitizer cannot walk a process with a Java VM in it: its tracer trips over the VM's
  // guard pages and aborts the process at exit. So under the sanitizers the leak check runs
  // here, once, before the VM starts, and not again at exit; AddressSanitizer's other checks
  // and UndefinedBehaviorSanitizer stay on for the whole run.
  __lsan_do_leak_check();
#endif
  // JavaVMOption holds bare pointers into these strings, so `texts` must be complete before the
  // first data() is taken and must outlive create(): a later push_back could move the strings.
  std::vector<std::string> texts;
  std::string classPath = "-Djava.class.path=";
  for (std::size_t i = 0; i < options.classPath.size(); ++i)
    classPath += (i ? ":" : "") + options.classPath[i].string();
  texts.push_back(classPath);
  texts.emplace_back("-Xrs");
  texts.emplace_back("-XX:+DisplayVMOutputToStderr");
  if (options.checkJni) texts.emplace_back("-Xcheck:jni");
  for (const std::string& extra : options.extraOptions) texts.push_back(extra);
  std::vector<JavaVMOption> vmOptions;
  for (std::string& t : texts) vmOptions.push_back({t.data(), nullptr});
  if (options.output)
    vmOptions.push_back({const_cast<char*>("vfprintf"), reinterpret_cast<void*>(options.output)});

  JavaVMInitArgs args{};
  args.version = JNI_VERSION_1_8;
  args.nOptions = static_cast<jint>(vmOptions.size());
  args.options = vmOptions.data();
  // An option the VM does not know makes the start fail instead of being skipped, which includes
  // anything in extraOptions.
  args.ignoreUnrecognized = JNI_FALSE;
  JNIEnv* env = nullptr;
  // JNI attaches the creating thread to the new VM as its main thread. `env` belongs to that
  // thread, so it is not kept; other threads must attach themselves before calling NewObject().
  const jint result = create(&vm, reinterpret_cast<void**>(&env), &args);
  if (result != JNI_OK) {
    error = "the Java VM in " + library->string() + " did not start (error " +
            std::to_string(result) + ")";
    return nullptr;  // a VM that failed half-way may have left threads: the library stays
  }
  return std::unique_ptr<JvmRuntime>(new JvmRuntime(handle, vm, true));
}

// Neither DestroyJavaVM nor dlclose is called, so global references from NewObject() stay valid
// after this object is gone.
JvmRuntime::~JvmRuntime() = default;

jobject JvmRuntime::NewObject(JNIEnv* env, const std::string& className, std::string& error) const {
  std::string slashed = className;
  // FindClass wants "com/example/Thing" where callers write "com.example.Thing".
  for (char& c : slashed)
    if (c == '.') c = '/';
  jclass cls = env->FindClass(slashed.c_str());
  if (env->ExceptionCheck() || !cls) {
    // A pending Java exception has to be cleared before further ordinary JNI calls, so each
    // failure path does that first.
    env->ExceptionClear();
    error = "the class " + className + " is not on the class path";
    return nullptr;
  }
  jmethodID constructor = env->GetMethodID(cls, "<init>", "()V");
  if (env->ExceptionCheck() || !constructor) {
    env->ExceptionClear();
    env->DeleteLocalRef(cls);
    error = "the class " + className + " has no constructor without arguments";
    return nullptr;
  }
  jobject local = env->NewObject(cls, constructor);
  env->DeleteLocalRef(cls);
  if (env->ExceptionCheck() || !local) {
    env->ExceptionClear();
    error = "a new " + className + " could not be made";
    return nullptr;
  }
  // The local reference is tied to this thread and native frame; the global one may be kept and
  // used on other threads. Locals are deleted by hand because a natively attached thread may not
  // return to Java for a long time.
  jobject global = env->NewGlobalRef(local);
  env->DeleteLocalRef(local);
  return global;
}

}  // namespace engine
