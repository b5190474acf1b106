#pragma once

#include <jni.h>

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/plugin_host.hpp"
#include "engine/platform/plugin_thread.hpp"

namespace engine {

// The publisher's plug-in in a Java VM: on Android the game's activity, on the desktop a
// stand-in of it (`--sdk jvm`). Each call goes to the public method of the activity with the
// call's name whose parameters take the call's boxed arguments (int, long, double and bool
// into their primitive or boxed Java types, an int also widened into a long or a double as
// Java would, text into String, a text array into String[], a
// map into a new java.util.HashMap, the callback object as itself; a null into any object
// parameter, a map or object one before a String, since the game's texts are never null). What
// is found for a name and argument kinds is remembered.
//
// The callback object handed to the plug-in is a NativePluginCallback (Java) implementing the
// plug-in's callback interface; its native methods, registered here, hand each answer on the
// plug-in's own thread to the game's callback sink, which keeps it for the main loop's next
// frame. Answer() calls those same Java methods from the host's own thread.
//
// Any thread may call: one that the VM does not know is attached for the call and detached
// after it. A Java exception, a method that is not there or that answers the wrong type is a
// warning naming the call and the shape of its arguments (never their values; for calls marked
// secret not even the exception's message) and the call answers as without a plug-in. Every
// local reference a call makes is released before it returns; the global ones (the activity,
// the callback object, the classes used) go with the host. A host that cannot set itself up
// logs why and is not Present(), so the game runs as without the plug-in.
class JniPluginHost final : public PluginHost {
 public:
  // The Java class of the callback object (engine/platform/java), found through the activity's
  // class loader.
  static constexpr const char* kCallbackClass =
      "com.tallowfen.bramblix.engine.NativePluginCallback";

  // `activity` is any reference to the object the plug-in's methods are called on; the host
  // keeps a global reference of its own. `vm` and `log` must outlive the host.
  JniPluginHost(Log& log, JavaVM* vm, jobject activity, std::string callbackClass = kCallbackClass);
  ~JniPluginHost() override;

  bool Present() const override { return ready_; }
  // From the activity's package manager: getPackageManager().getPackageInfo(getPackageName(),
  // 0).versionCode; -1 when any step fails.
  int VersionCode() const override;

  // The callback object handed to the plug-in (a global reference the host owns), or null.
  jobject callbackObject() const { return callback_; }

 private:
  enum class Want { Nothing, Bool, Text, Object };
  // How one parameter receives its argument.
  enum class Slot { Int, Long, Double, Bool, BoxedInt, BoxedLong, BoxedDouble, BoxedBool, Object };
  // What the method gives back, as far as the call cares.
  enum class Returns { Void, Bool, BoxedBool, Int, Long, Double, Float, Short, Byte, Char, Object };
  struct Method {
    jmethodID id = nullptr;
    std::vector<Slot> slots;
    Returns returns = Returns::Void;
  };
  struct Classes;  // the Java classes and members the host uses
  // By method name, wanted answer and argument kinds; nullopt: there is no such method (it was
  // reported once, and is now answered quietly).
  using MethodCache = std::map<std::string, std::optional<Method>>;

  // The answer of one call; `object` is a local reference in the caller's frame.
  struct Result {
    bool ok = false;
    bool flag = false;
    std::optional<std::string> text;
    jobject object = nullptr;
  };

  void OnCall(std::string_view method, const std::vector<PluginValue>& args) override;
  bool OnCallBool(std::string_view method, const std::vector<PluginValue>& args) override;
  std::optional<std::string> OnCallString(std::string_view method,
                                          const std::vector<PluginValue>& args) override;
  void PostToPluginThread(std::function<void()> task) override;
  void PostAnswer(std::string method, std::vector<PluginValue> args) override;

  bool SetUp(JNIEnv* env, jobject activity, const std::string& callbackClass);
  void Release(JNIEnv* env);

  // Calls `method` on `target` (whose class is `cls`; `cache` remembers what was found, when
  // given). Makes local references in the caller's frame.
  Result Invoke(JNIEnv* env, jobject target, jclass cls, MethodCache* cache,
                std::string_view method, const std::vector<PluginValue>& args, Want want) const;
  // A call on the activity, in a frame of its own, from any thread.
  Result CallActivity(std::string_view method, const std::vector<PluginValue>& args,
                      Want want) const;
  std::optional<Method> Resolve(JNIEnv* env, jclass cls, std::string_view method,
                                const std::vector<PluginValue>& args, Want want) const;
  // How well `arg` fits a parameter of class `param` (higher is better); nullopt: not at all.
  std::optional<int> Fit(JNIEnv* env, const PluginValue& arg, jclass param, Slot& slot) const;
  // The Java value of one argument; false (with the failure logged) when it could not be made.
  bool Box(JNIEnv* env, const PluginValue& arg, Slot slot, jvalue& out) const;
  std::string ClassName(JNIEnv* env, jclass cls) const;
  // Takes a pending Java exception, if any, and logs it against `what`. True when one was there.
  bool Failed(JNIEnv* env, std::string_view method, const std::vector<PluginValue>& args) const;
  void Warn(std::string_view method, const std::vector<PluginValue>& args,
            std::string_view why) const;

  // The callback object's native methods.
  static void Forward(JNIEnv* env, jobject self, const char* method, std::vector<PluginValue> args);
  static void JNICALL NativeOnInitOver(JNIEnv* env, jobject self);
  static void JNICALL NativeOnRewardedAdClosed(JNIEnv* env, jobject self, jboolean result,
                                               jstring mediationAdapter);
  static void JNICALL NativeOnInterstitialAdClosed(JNIEnv* env, jobject self,
                                                   jstring mediationAdapter);
  static void JNICALL NativeOnBuyItemResponse(JNIEnv* env, jobject self, jboolean result,
                                              jstring sku);
  static void JNICALL NativeOnSkuDetailsResponse(JNIEnv* env, jobject self, jobjectArray productIds,
                                                 jobjectArray hardCurrencies);
  static void JNICALL NativeOnSubsItemStateUpdate(JNIEnv* env, jobject self,
                                                  jboolean isAutoRenewing, jlong purchaseTime);
  static void JNICALL NativeOnExitAdClosed(JNIEnv* env, jobject self);

  JavaVM* vm_;
  bool ready_ = false;
  std::unique_ptr<Classes> classes_;
  jobject activity_ = nullptr;
  jclass activityClass_ = nullptr;
  jclass callbackClass_ = nullptr;
  jobject callback_ = nullptr;

  mutable std::mutex cacheMutex_;
  mutable MethodCache activityMethods_;
  mutable MethodCache callbackMethods_;

  std::mutex threadMutex_;
  bool closing_ = false;
  std::unique_ptr<PluginThread> thread_;  // answers posted by Answer/AnswerMessage
};

}  // namespace engine
