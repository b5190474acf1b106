#pragma once

#include <jni.h>

#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Log;

// A Java VM inside the game's process, on the desktop: it carries the plug-in's stand-in for
// `--sdk jvm` and the tests that prove the JNI plug-in host against a real VM. libjvm is
// loaded at run time, so the game needs no Java unless this is asked for.
//
// A process has at most one VM, and once created it cannot be made again after it is
// destroyed: Start() joins the VM already there when there is one, and the VM lives until the
// process ends (this object only lets go of its handle). It runs with -Xrs (the game keeps its
// signals) and writes what it has to say to stderr, never to stdout, which the driver uses.
class JvmRuntime {
 public:
  struct Options {
    std::vector<std::filesystem::path> classPath;
    bool checkJni = true;  // -Xcheck:jni: the VM checks every JNI call the game makes
    // libjvm.so; empty: $BRAMBLIX_LIBJVM, then $JAVA_HOME, then the JDK the build found, then
    // the `java` on the PATH, then the JDKs under /usr/lib/jvm.
    std::optional<std::filesystem::path> library;
    // Where the VM's own messages go instead of stderr (its "vfprintf" hook), when set.
    jint(JNICALL* output)(FILE* stream, const char* format, va_list args) = nullptr;
    std::vector<std::string> extraOptions;
  };

  // The VM, or null with `error` set.
  static std::unique_ptr<JvmRuntime> Start(const Options& options, std::string& error);
  // Where libjvm.so would be loaded from (see Options::library), if anywhere.
  static std::optional<std::filesystem::path> FindLibrary();

  ~JvmRuntime();
  JvmRuntime(const JvmRuntime&) = delete;
  JvmRuntime& operator=(const JvmRuntime&) = delete;

  JavaVM* vm() const { return vm_; }
  // Whether this object created the VM (false: it joined one already there, whose options
  // stand).
  bool created() const { return created_; }

  // A new object of `className` ("com.example.Thing") made with its no-argument constructor,
  // as a global reference the caller owns (DeleteGlobalRef); null with `error` set. Call it on
  // a thread attached to the VM.
  jobject NewObject(JNIEnv* env, const std::string& className, std::string& error) const;

 private:
  JvmRuntime(void* library, JavaVM* vm, bool created)
      : library_(library), vm_(vm), created_(created) {}

  // The dlopen handle, never closed: the VM's code stays mapped while it lives.
  [[maybe_unused]] void* library_;
  JavaVM* vm_;
  bool created_;
};

}  // namespace engine
