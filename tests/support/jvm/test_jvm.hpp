#pragma once

#include <jni.h>

#include <string>
#include <vector>

namespace testing_support {

// The Java VM of a test process, with the plug-in's stand-in (java/bramblix-jvm.jar of the
// build) on its class path and -Xcheck:jni on. A process can start one VM only: it is started
// on first use and lives until the process ends. What the VM writes (its JNI check reports
// among it) is kept, so a test can show that its JNI use drew no complaint.
class TestJvm {
 public:
  static TestJvm& Get();

  JavaVM* vm() const { return vm_; }
  // The environment of the calling thread, which must be attached (the test's main thread is).
  JNIEnv* env() const;

  // Everything the VM has written so far, and how much of it.
  static std::string Output();
  // The VM's complaints about JNI use ("WARNING in native method", "FATAL ERROR in native
  // method") written since `from` (an earlier Output().size()).
  static std::vector<std::string> JniComplaints(std::size_t from);

  // A new stand-in activity (a global reference the caller deletes).
  jobject NewActivity() const;
  // A plain java.lang.Object: an "activity" without the plug-in.
  jobject NewPlainObject() const;

  // Calls on the stand-in, by name and JNI signature; a Java exception fails the test.
  void CallVoid(jobject target, const char* method, const char* signature, ...) const;
  int CallInt(jobject target, const char* method, const char* signature, ...) const;
  std::vector<std::string> Calls(jobject activity) const;
  int GlobalRefs() const;  // the VM's count of JNI global references

 private:
  TestJvm();
  JavaVM* vm_ = nullptr;
};

}  // namespace testing_support
