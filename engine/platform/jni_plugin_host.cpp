/*
 * Calls methods of a Java activity by name and brings the plug-in's answers back to the game. The
 * constructor looks up what it needs, binds the native callbacks and makes one Java callback
 * object that is given the host's address. A call goes through CallActivity to Invoke, which picks
 * an overload by reflection (Resolve, Fit), remembers it, converts the arguments (Box) and reads
 * the result. Answers enter through the NativeOn functions and Forward, which hands them to
 * DeliverCall; PostAnswer sends its answers along the same path from the host's own thread. Calls
 * after a failed set-up return empty results.
 */
#include "engine/platform/jni_plugin_host.hpp"

#include <exception>

#include "engine/core/log.hpp"
#include "engine/platform/jni_thread_attachment.hpp"
#include "engine/platform/utf16_text.hpp"

namespace engine {

namespace {

constexpr jint kStaticModifier = 0x0008;  // java.lang.reflect.Modifier.STATIC

// A frame of local references: everything made inside it is released when it goes.
class LocalFrame {
 public:
  // When PushLocalFrame fails it leaves an OutOfMemoryError pending, and most JNI functions must
  // not be called in that state. Users have to ask ok() before they make references.
  LocalFrame(JNIEnv* env, jint capacity) : env_(env), ok_(env->PushLocalFrame(capacity) == 0) {
    if (!ok_) env_->ExceptionClear();  // out of memory: the call fails, quietly here
  }
  // Pops only a frame that was really pushed; otherwise the caller's frame would go instead.
  // Passing null carries no reference out, so an object made inside must not be used after this
  // point.
  ~LocalFrame() {
    if (ok_) env_->PopLocalFrame(nullptr);
  }
  // A copy would pop the same frame a second time.
  LocalFrame(const LocalFrame&) = delete;
  LocalFrame& operator=(const LocalFrame&) = delete;
  bool ok() const { return ok_; }

 private:
  JNIEnv* env_;
  bool ok_;
};

// True (the exception cleared) when the last call threw; for set-up steps, whose failure is
// reported by the caller.
bool Threw(JNIEnv* env) {
  // Belongs directly after a JNI call, since a pending exception forbids most further ones. In
  // conditions such as `Threw(env) || !local` it stands first, so that the exception is cleared
  // even when the result is null as well.
  if (!env->ExceptionCheck()) return false;
  env->ExceptionClear();
  return true;
}

// Goes through UTF-16 because JNI's own NewStringUTF expects modified UTF-8, which writes zero
// characters and those beyond U+FFFF differently from standard UTF-8. On failure the exception is
// left pending for the caller to clear or report.
jstring NewText(JNIEnv* env, std::string_view utf8) {
  const std::u16string utf16 = Utf8ToUtf16(utf8);
  return env->NewString(reinterpret_cast<const jchar*>(utf16.data()),
                        static_cast<jsize>(utf16.size()));
}

// The text of a Java string; nullopt for null (or when it cannot be read).
std::optional<std::string> TextOf(JNIEnv* env, jstring s) {
  // The characters are borrowed from the VM: they are copied into `out` first and then given back,
  // and must not be touched after the release.
  if (!s) return std::nullopt;
  const jsize length = env->GetStringLength(s);
  const jchar* chars = env->GetStringChars(s, nullptr);
  if (!chars) {
    Threw(env);
    return std::nullopt;
  }
  std::string out =
      Utf16ToUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(chars), length));
  env->ReleaseStringChars(s, chars);
  return out;
}

// A null or unreadable string becomes an empty PluginValue, not an empty text, so the game can
// tell "no text" from "".
PluginValue TextValue(JNIEnv* env, jstring s) {
  if (auto text = TextOf(env, s)) return std::move(*text);
  return PluginValue{};
}

// Null elements stay in the result as nullopt, so the positions match those of the Java array. One
// element that cannot be fetched discards the whole array instead of shortening it. The reference
// to each element is dropped at once, because the array may be longer than the room for local
// references.
PluginValue TextArrayValue(JNIEnv* env, jobjectArray array) {
  if (!array) return PluginValue{};
  PluginTextArray out;
  const jsize n = env->GetArrayLength(array);
  out.reserve(static_cast<std::size_t>(n));
  for (jsize i = 0; i < n; ++i) {
    auto element = static_cast<jstring>(env->GetObjectArrayElement(array, i));
    if (Threw(env)) return PluginValue{};
    out.push_back(TextOf(env, element));
    env->DeleteLocalRef(element);
  }
  return out;
}

// Names a call's shape for the method cache: the method, a slash, a digit for the wanted result
// and one letter per argument kind. Method "f" with want 1 and arguments of kinds 0 and 2 gives
// "f/1ac". The arguments' values are not part of it, so calls of one shape share an entry; the
// target's class is not either, so each class needs its own cache.
std::string Key(std::string_view method, const std::vector<PluginValue>& args, int want) {
  std::string key(method);
  key += '/';
  key += static_cast<char>('0' + want);
  for (const PluginValue& a : args) key += static_cast<char>('a' + static_cast<int>(KindOf(a)));
  return key;
}

}  // namespace

// Global references to the Java classes the host uses, and their members.
struct JniPluginHost::Classes {
  jclass string = nullptr;
  jclass stringArray = nullptr;
  jclass hashMap = nullptr;
  jclass klass = nullptr;
  jclass reflectMethod = nullptr;
  jclass throwable = nullptr;
  jclass integer = nullptr;
  jclass longClass = nullptr;
  jclass doubleClass = nullptr;
  jclass boolean = nullptr;
  jclass classLoader = nullptr;

  // Method IDs are no references and need no release, but they hold only while their class stays
  // loaded. The global references above see to that.
  jmethodID classGetName = nullptr;
  jmethodID classGetMethods = nullptr;
  jmethodID classGetClassLoader = nullptr;
  jmethodID loaderLoadClass = nullptr;
  jmethodID methodGetName = nullptr;
  jmethodID methodGetParameterTypes = nullptr;
  jmethodID methodGetReturnType = nullptr;
  jmethodID methodGetModifiers = nullptr;
  jmethodID hashMapNew = nullptr;
  jmethodID hashMapPut = nullptr;
  jmethodID throwableGetMessage = nullptr;
  jmethodID integerValueOf = nullptr;
  jmethodID longValueOf = nullptr;
  jmethodID doubleValueOf = nullptr;
  jmethodID booleanValueOf = nullptr;
  jmethodID booleanValue = nullptr;

  // These two belong to the callback class and are looked up last in SetUp, once that class has
  // been loaded through the activity's class loader. The host's callbackClass_ keeps them valid.
  jmethodID callbackNew = nullptr;
  jmethodID callbackDetach = nullptr;

  // Copes with a set that SetUp left half filled: null entries are skipped, and each one is nulled
  // after its release, so a second call does nothing.
  void Release(JNIEnv* env) {
    for (jclass* c : {&string, &stringArray, &hashMap, &klass, &reflectMethod, &throwable, &integer,
                      &longClass, &doubleClass, &boolean, &classLoader}) {
      if (*c) env->DeleteGlobalRef(*c);
      *c = nullptr;
    }
  }
};

// Set-up and end ------------------------------------------------------------------------------

JniPluginHost::JniPluginHost(Log& log, JavaVM* vm, jobject activity, std::string callbackClass)
    : PluginHost(log), vm_(vm), classes_(std::make_unique<Classes>()) {
  JniThreadAttachment attachment(vm_);
  if (!attachment) {
    log.Error(
        "Plug-in host: this thread cannot reach the Java VM; the game goes on without the "
        "plug-in");
    return;
  }
  JNIEnv* env = attachment.env();
  if (!activity) {
    log.Error("Plug-in host: there is no activity; the game goes on without the plug-in");
    return;
  }
  {
    // The frame sits in a block of its own so that SetUp's local references are gone before
    // Release runs. What has to outlive it is held by global references.
    LocalFrame frame(env, 32);
    ready_ = frame.ok() && SetUp(env, activity, callbackClass);
  }
  if (!ready_) Release(env);
}

// Works in a fixed order: runtime classes, their members, the activity, the callback class, its
// natives and last the callback object. Each step uses results of earlier ones. A failure logs its
// reason and returns false with the references made so far still held; the constructor then lets
// Release drop them.
bool JniPluginHost::SetUp(JNIEnv* env, jobject activity, const std::string& callbackClass) {
  Classes& c = *classes_;
  const auto fail = [this](const std::string& what) {
    log().Print(LogLevel::Error, "Plug-in host: ", what, "; the game goes on without the plug-in");
    return false;
  };
  // FindClass gives a local reference, which would end with the frame. The global one lasts until
  // Release and may be used from other threads.
  const auto global = [env](const char* name, jclass& out) {
    jclass local = env->FindClass(name);
    if (Threw(env) || !local) return false;
    out = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    return out != nullptr;
  };
  if (!global("java/lang/String", c.string) || !global("[Ljava/lang/String;", c.stringArray) ||
      !global("java/util/HashMap", c.hashMap) || !global("java/lang/Class", c.klass) ||
      !global("java/lang/reflect/Method", c.reflectMethod) ||
      !global("java/lang/Throwable", c.throwable) || !global("java/lang/Integer", c.integer) ||
      !global("java/lang/Long", c.longClass) || !global("java/lang/Double", c.doubleClass) ||
      !global("java/lang/Boolean", c.boolean) || !global("java/lang/ClassLoader", c.classLoader))
    return fail("a class of the Java runtime is missing");

  // A missing member makes GetMethodID throw and return null. Threw clears that exception, so the
  // failure can be logged and cleaned up with further JNI calls.
  const auto method = [env](jclass cls, const char* name, const char* signature, jmethodID& out) {
    out = env->GetMethodID(cls, name, signature);
    return !Threw(env) && out != nullptr;
  };
  const auto staticMethod = [env](jclass cls, const char* name, const char* signature,
                                  jmethodID& out) {
    out = env->GetStaticMethodID(cls, name, signature);
    return !Threw(env) && out != nullptr;
  };
  if (!method(c.klass, "getName", "()Ljava/lang/String;", c.classGetName) ||
      !method(c.klass, "getMethods", "()[Ljava/lang/reflect/Method;", c.classGetMethods) ||
      !method(c.klass, "getClassLoader", "()Ljava/lang/ClassLoader;", c.classGetClassLoader) ||
      !method(c.classLoader, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;",
              c.loaderLoadClass) ||
      !method(c.reflectMethod, "getName", "()Ljava/lang/String;", c.methodGetName) ||
      !method(c.reflectMethod, "getParameterTypes", "()[Ljava/lang/Class;",
              c.methodGetParameterTypes) ||
      !method(c.reflectMethod, "getReturnType", "()Ljava/lang/Class;", c.methodGetReturnType) ||
      !method(c.reflectMethod, "getModifiers", "()I", c.methodGetModifiers) ||
      !method(c.hashMap, "<init>", "()V", c.hashMapNew) ||
      !method(c.hashMap, "put", "(Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;",
              c.hashMapPut) ||
      !method(c.throwable, "getMessage", "()Ljava/lang/String;", c.throwableGetMessage) ||
      !staticMethod(c.integer, "valueOf", "(I)Ljava/lang/Integer;", c.integerValueOf) ||
      !staticMethod(c.longClass, "valueOf", "(J)Ljava/lang/Long;", c.longValueOf) ||
      !staticMethod(c.doubleClass, "valueOf", "(D)Ljava/lang/Double;", c.doubleValueOf) ||
      !staticMethod(c.boolean, "valueOf", "(Z)Ljava/lang/Boolean;", c.booleanValueOf) ||
      !method(c.boolean, "booleanValue", "()Z", c.booleanValue))
    return fail("a member of the Java runtime is missing");

  activity_ = env->NewGlobalRef(activity);
  jclass activityClass = env->GetObjectClass(activity);
  // This is the activity's class at run time, not a declared base, so Resolve also sees the public
  // methods that a subclass adds.
  activityClass_ = static_cast<jclass>(env->NewGlobalRef(activityClass));
  if (!activity_ || !activityClass_) return fail("no global reference to the activity");

  // The callback class lives beside the activity: on Android a thread attached from native
  // code sees only the system's classes through FindClass, so go through the activity's loader.
  jobject loader = env->CallObjectMethod(activityClass, c.classGetClassLoader);
  if (Threw(env)) return fail("the activity's class loader cannot be had");
  jstring name = NewText(env, callbackClass);
  if (Threw(env) || !name) return fail("out of memory");
  jclass local = nullptr;
  // getClassLoader() answers null for classes of the boot loader, and FindClass is used then. The
  // two want different spellings: loadClass takes "a.b.C", FindClass takes "a/b/C".
  if (loader) {
    local = static_cast<jclass>(env->CallObjectMethod(loader, c.loaderLoadClass, name));
  } else {
    std::string slashed = callbackClass;
    for (char& ch : slashed)
      if (ch == '.') ch = '/';
    local = env->FindClass(slashed.c_str());
  }
  if (Threw(env) || !local) return fail("the callback class " + callbackClass + " is not there");
  callbackClass_ = static_cast<jclass>(env->NewGlobalRef(local));

  // The natives are looked up by name and signature, so a callback class that does not match
  // the interface is refused here rather than failing on the first answer.
  const JNINativeMethod natives[] = {
      {const_cast<char*>("onInitOver"), const_cast<char*>("()V"),
       reinterpret_cast<void*>(&NativeOnInitOver)},
      {const_cast<char*>("onRewardedAdClosed"), const_cast<char*>("(ZLjava/lang/String;)V"),
       reinterpret_cast<void*>(&NativeOnRewardedAdClosed)},
      {const_cast<char*>("onInterstitialAdClosed"), const_cast<char*>("(Ljava/lang/String;)V"),
       reinterpret_cast<void*>(&NativeOnInterstitialAdClosed)},
      {const_cast<char*>("onBuyItemResponse"), const_cast<char*>("(ZLjava/lang/String;)V"),
       reinterpret_cast<void*>(&NativeOnBuyItemResponse)},
      {const_cast<char*>("onSkuDetailsResponse"),
       const_cast<char*>("([Ljava/lang/String;[Ljava/lang/String;)V"),
       reinterpret_cast<void*>(&NativeOnSkuDetailsResponse)},
      {const_cast<char*>("onSubsItemStateUpdate"), const_cast<char*>("(ZJ)V"),
       reinterpret_cast<void*>(&NativeOnSubsItemStateUpdate)},
      {const_cast<char*>("OnExitAdClosed"), const_cast<char*>("()V"),
       reinterpret_cast<void*>(&NativeOnExitAdClosed)},
  };
  if (env->RegisterNatives(callbackClass_, natives, sizeof natives / sizeof natives[0]) != 0 ||
      Threw(env))
    return fail("the callback class " + callbackClass + " does not have the callback methods");
  if (!method(callbackClass_, "<init>", "(J)V", c.callbackNew) ||
      !method(callbackClass_, "detach", "()V", c.callbackDetach))
    return fail("the callback class " + callbackClass + " cannot be made or let go");
  // The constructor receives this host's address as a Java long; Forward turns the object's
  // nativeHandle back into a host pointer. The host must therefore stay at one address for as long
  // as the callback object can reach it.
  jobject callback = env->NewObject(callbackClass_, c.callbackNew,
                                    static_cast<jlong>(reinterpret_cast<intptr_t>(this)));
  if (Threw(env) || !callback) return fail("the callback object cannot be made");
  // Set as the very last step, so a callback_ that is not null implies that callbackDetach was
  // found. Release relies on this.
  callback_ = env->NewGlobalRef(callback);
  return callback_ != nullptr;
}

JniPluginHost::~JniPluginHost() {
  // Answers still queued would call into Java and the sink: stop them first.
  std::unique_ptr<PluginThread> thread;
  {
    // PostToPluginThread takes the same lock, so a task is either queued before the thread is
    // moved out or dropped because of closing_. Without the flag a late answer could start a new
    // thread on a host that is going away.
    std::lock_guard lock(threadMutex_);
    closing_ = true;
    thread = std::move(thread_);
  }
  thread.reset();  // joins outside the lock, which a running answer may be waiting for
  JniThreadAttachment attachment(vm_);
  if (attachment) Release(attachment.env());
}

// Runs after a failed set-up as well as from the destructor, so every reference may be null here.
// The callback object is detached first, while its method ID and class are still held; only then
// do the global references go.
void JniPluginHost::Release(JNIEnv* env) {
  if (callback_) {
    // Waits for an answer that is in native code right now; later ones find no host.
    env->CallVoidMethod(callback_, classes_->callbackDetach);
    if (Threw(env)) log().Warn("Plug-in host: the callback object could not be let go");
    env->DeleteGlobalRef(callback_);
    callback_ = nullptr;
  }
  for (jobject* ref : {&activity_, reinterpret_cast<jobject*>(&activityClass_),
                       reinterpret_cast<jobject*>(&callbackClass_)}) {
    if (*ref) env->DeleteGlobalRef(*ref);
    *ref = nullptr;
  }
  classes_->Release(env);
  ready_ = false;
}

// Calls ---------------------------------------------------------------------------------------

void JniPluginHost::OnCall(std::string_view method, const std::vector<PluginValue>& args) {
  CallActivity(method, args, Want::Nothing);
}

// A failed call also gives false, so the caller cannot tell it from a plug-in that answered false.
bool JniPluginHost::OnCallBool(std::string_view method, const std::vector<PluginValue>& args) {
  const Result r = CallActivity(method, args, Want::Bool);
  return r.ok && r.flag;
}

// nullopt stands both for a call that failed and for a method that returned null.
std::optional<std::string> JniPluginHost::OnCallString(std::string_view method,
                                                       const std::vector<PluginValue>& args) {
  Result r = CallActivity(method, args, Want::Text);
  return r.ok ? std::move(r.text) : std::nullopt;
}

// The common way into the activity for the three OnCall functions. It attaches the current thread,
// opens a frame for the references the call makes and leaves the rest to Invoke.
JniPluginHost::Result JniPluginHost::CallActivity(std::string_view method,
                                                  const std::vector<PluginValue>& args,
                                                  Want want) const {
  // After a failed set-up the calls end here without a warning of their own, so the log is not
  // filled with one line per call.
  if (!ready_) return {};
  JniThreadAttachment attachment(vm_);
  if (!attachment) {
    Warn(method, args, "this thread cannot reach the Java VM");
    return {};
  }
  JNIEnv* env = attachment.env();
  // Room for the call's own references plus two for each argument: three arguments ask for 22.
  // Larger arguments fit as well, because Box drops the references to array elements and map
  // entries as it goes.
  LocalFrame frame(env, static_cast<jint>(16 + 2 * args.size()));
  if (!frame.ok()) {
    Warn(method, args, "out of memory");
    return {};
  }
  Result r = Invoke(env, activity_, activityClass_, &activityMethods_, method, args, want);
  // The reference dies with the frame when this function returns, so it must not reach the caller.
  // The flag and the text are C++ copies and stay valid.
  r.object = nullptr;  // the frame ends here
  return r;
}

// Follows getPackageManager, getPackageName and getPackageInfo to the versionCode field, and
// answers -1 when any step fails or returns null.
int JniPluginHost::VersionCode() const {
  if (!ready_) return -1;
  JniThreadAttachment attachment(vm_);
  if (!attachment) return -1;
  JNIEnv* env = attachment.env();
  // Invoke is used directly because the objects of one step are needed in the next. They live in
  // this frame, whereas CallActivity gives no object back.
  LocalFrame frame(env, 16);
  if (!frame.ok()) return -1;
  const Result manager = Invoke(env, activity_, activityClass_, &activityMethods_,
                                "getPackageManager", {}, Want::Object);
  const Result name =
      Invoke(env, activity_, activityClass_, &activityMethods_, "getPackageName", {}, Want::Text);
  if (!manager.ok || !manager.object || !name.ok || !name.text) return -1;
  jclass managerClass = env->GetObjectClass(manager.object);
  // Passes no cache: the target is the package manager, and the cache key does not name the class.
  // In activityMethods_ its method could be mistaken for one of the activity. The lookup is simply
  // repeated on each call.
  const Result info = Invoke(env, manager.object, managerClass, nullptr, "getPackageInfo",
                             {*name.text, 0}, Want::Object);
  if (!info.ok || !info.object) return -1;
  jfieldID field = env->GetFieldID(env->GetObjectClass(info.object), "versionCode", "I");
  if (Threw(env) || !field) {
    Warn("getPackageInfo", {}, "the package information has no versionCode");
    return -1;
  }
  return env->GetIntField(info.object, field);
}

// Finds the method, converts the arguments, calls and reads the result. It opens no frame of its
// own: the caller must hold one, and r.object lives in it. Every failure gives an empty Result
// with no exception left pending.
JniPluginHost::Result JniPluginHost::Invoke(JNIEnv* env, jobject target, jclass cls,
                                            MethodCache* cache, std::string_view method,
                                            const std::vector<PluginValue>& args, Want want) const {
  std::optional<Method> found;
  const std::string key = Key(method, args, static_cast<int>(want));
  bool known = false;
  if (cache) {
    // The lock covers only the search and the copy into `found`, so it is not held while Java code
    // runs.
    std::lock_guard lock(cacheMutex_);
    if (auto it = cache->find(key); it != cache->end()) {
      found = it->second;
      known = true;
    }
  }
  if (!known) {
    // Looked up outside the lock: the plug-in's own code may run meanwhile and call back.
    found = Resolve(env, cls, method, args, want);
    if (cache) {
      std::lock_guard lock(cacheMutex_);
      // A method that was not found is remembered too, as nullopt. With a cache the warning below
      // therefore comes only on the first such call; later ones return quietly. If two threads
      // looked up the same key at once, emplace keeps the entry that came first.
      cache->emplace(key, found);
    }
    if (!found) {
      const char* answering = want == Want::Bool     ? " answering a bool"
                              : want == Want::Text   ? " answering a String"
                              : want == Want::Object ? " answering an object"
                                                     : "";
      Warn(method, args,
           std::string("the plug-in has no public method of this name taking these "
                       "arguments") +
               answering);
    }
  }
  if (!found) return {};

  std::vector<jvalue> values(args.size());
  // slots[i] belongs to args[i], because Resolve adds one slot per argument in order. When Box
  // returns false its exception is still pending, and Failed reports and clears it.
  for (std::size_t i = 0; i < args.size(); ++i)
    if (!Box(env, args[i], found->slots[i], values[i])) {
      Failed(env, method, args);
      return {};
    }
  const jvalue* v = values.empty() ? nullptr : values.data();

  Result r;
  // JNI requires the call function that matches the method's return type, even when nobody wants
  // the result. Numbers are thus read and dropped: they occur only for Want::Nothing, which
  // accepts any return type.
  switch (found->returns) {
    case Returns::Void:
      env->CallVoidMethodA(target, found->id, v);
      break;
    case Returns::Bool:
      r.flag = env->CallBooleanMethodA(target, found->id, v) == JNI_TRUE;
      break;
    case Returns::Int:
      env->CallIntMethodA(target, found->id, v);
      break;
    case Returns::Long:
      env->CallLongMethodA(target, found->id, v);
      break;
    case Returns::Double:
      env->CallDoubleMethodA(target, found->id, v);
      break;
    case Returns::Float:
      env->CallFloatMethodA(target, found->id, v);
      break;
    case Returns::Short:
      env->CallShortMethodA(target, found->id, v);
      break;
    case Returns::Byte:
      env->CallByteMethodA(target, found->id, v);
      break;
    case Returns::Char:
      env->CallCharMethodA(target, found->id, v);
      break;
    case Returns::BoxedBool:
    case Returns::Object:
      r.object = env->CallObjectMethodA(target, found->id, v);
      break;
  }
  // Must come before any use of the result, which means nothing after an exception, and before the
  // next JNI call.
  if (Failed(env, method, args)) return {};
  r.ok = true;
  // A java.lang.Boolean is an object and takes a second call to unwrap. When it is null the call
  // still counts as successful and the flag keeps its initial value.
  if (found->returns == Returns::BoxedBool) {
    if (r.object) {
      r.flag = env->CallBooleanMethod(r.object, classes_->booleanValue) == JNI_TRUE;
      if (Failed(env, method, args)) return {};
    }
  } else if (want == Want::Text) {
    r.text = TextOf(env, static_cast<jstring>(r.object));
  }
  return r;
}

// Walks through the class's public methods, inherited ones included, and drops those with another
// name, static ones, and those with a different number of parameters, unfitting parameters or an
// unsuitable return type. Among the rest the highest sum of Fit scores wins. For an int argument,
// f(int) scores 2, f(long) 1 and f(double) 0, so f(int) is taken. An exception while reading a
// method ends the search with nullopt.
std::optional<JniPluginHost::Method> JniPluginHost::Resolve(JNIEnv* env, jclass cls,
                                                            std::string_view method,
                                                            const std::vector<PluginValue>& args,
                                                            Want want) const {
  const Classes& c = *classes_;
  LocalFrame frame(env, 8);
  if (!frame.ok()) return std::nullopt;
  auto methods = static_cast<jobjectArray>(env->CallObjectMethod(cls, c.classGetMethods));
  if (Threw(env) || !methods) return std::nullopt;

  std::optional<Method> best;
  // Starts below zero because 0 is a valid score: a method without parameters sums to 0, as does
  // an int passed to a double.
  int bestFit = -1;
  const jsize count = env->GetArrayLength(methods);
  for (jsize i = 0; i < count; ++i) {
    LocalFrame each(env, 16);  // an activity has hundreds of methods: release as we go
    if (!each.ok()) return std::nullopt;
    jobject m = env->GetObjectArrayElement(methods, i);
    if (Threw(env)) return std::nullopt;
    auto nameObject = static_cast<jstring>(env->CallObjectMethod(m, c.methodGetName));
    if (Threw(env)) return std::nullopt;
    const auto name = TextOf(env, nameObject);
    if (!name || *name != method) continue;
    const jint modifiers = env->CallIntMethod(m, c.methodGetModifiers);
    if (Threw(env)) return std::nullopt;
    // Invoke calls through the instance functions of JNI, which must not be given the ID of a
    // static method.
    if ((modifiers & kStaticModifier) != 0) continue;
    auto params = static_cast<jobjectArray>(env->CallObjectMethod(m, c.methodGetParameterTypes));
    if (Threw(env) || !params) return std::nullopt;
    if (env->GetArrayLength(params) != static_cast<jsize>(args.size())) continue;

    Method candidate;
    int fit = 0;
    bool fits = true;
    for (std::size_t k = 0; k < args.size() && fits; ++k) {
      auto param = static_cast<jclass>(env->GetObjectArrayElement(params, static_cast<jsize>(k)));
      if (Threw(env)) return std::nullopt;
      Slot slot = Slot::Object;
      const auto f = Fit(env, args[k], param, slot);
      env->DeleteLocalRef(param);
      fits = f.has_value();
      // The slot records how Box has to pass this argument. The loop stops at the first one that
      // does not fit, so a candidate that gets past it has exactly one slot per argument.
      if (fits) {
        fit += *f;
        candidate.slots.push_back(slot);
      }
    }
    if (!fits) continue;

    auto returnClass = static_cast<jclass>(env->CallObjectMethod(m, c.methodGetReturnType));
    if (Threw(env) || !returnClass) return std::nullopt;
    // Class.getName() gives primitives by their bare names, so "boolean" and "java.lang.Boolean"
    // stay apart. They need different JNI calls.
    const std::string returns = ClassName(env, returnClass);
    if (returns == "void")
      candidate.returns = Returns::Void;
    else if (returns == "boolean")
      candidate.returns = Returns::Bool;
    else if (returns == "java.lang.Boolean")
      candidate.returns = Returns::BoxedBool;
    else if (returns == "int")
      candidate.returns = Returns::Int;
    else if (returns == "long")
      candidate.returns = Returns::Long;
    else if (returns == "double")
      candidate.returns = Returns::Double;
    else if (returns == "float")
      candidate.returns = Returns::Float;
    else if (returns == "short")
      candidate.returns = Returns::Short;
    else if (returns == "byte")
      candidate.returns = Returns::Byte;
    else if (returns == "char")
      candidate.returns = Returns::Char;
    else
      candidate.returns = Returns::Object;
    // A call that wants nothing takes any return type. Text requires exactly String, since Invoke
    // casts the object to a jstring without a further check.
    const bool answers = want == Want::Nothing ||
                         (want == Want::Bool && (candidate.returns == Returns::Bool ||
                                                 candidate.returns == Returns::BoxedBool)) ||
                         (want == Want::Text && returns == "java.lang.String") ||
                         (want == Want::Object && candidate.returns == Returns::Object);
    if (!answers) continue;

    // Strictly greater, so of two equal fits the one listed first stays. The method ID is no local
    // reference and therefore outlives the frame of this round.
    if (fit > bestFit) {
      candidate.id = env->FromReflectedMethod(m);
      if (Threw(env) || !candidate.id) continue;
      bestFit = fit;
      best = std::move(candidate);
    }
  }
  return best;
}

// Scores one argument against one parameter type and sets the slot that says how to pass it. 2 is
// an exact match; 1 is a boxed, widened or assignable one; 0 is taken only if no better overload
// exists; nullopt rules the method out.
std::optional<int> JniPluginHost::Fit(JNIEnv* env, const PluginValue& arg, jclass param,
                                      Slot& slot) const {
  const Classes& c = *classes_;
  const std::string name = ClassName(env, param);
  if (name.empty()) return std::nullopt;
  // Goes by the form of Class.getName(): "int" has neither a dot nor a leading bracket,
  // "java.util.Map" has a dot and "[I" begins with a bracket.
  const bool primitive = name.find('.') == std::string::npos && name.front() != '[';
  const auto exactOrBoxed = [&](const char* primitiveName, Slot exact, const char* boxedName,
                                Slot boxed) -> std::optional<int> {
    if (name == primitiveName) {
      slot = exact;
      return 2;
    }
    if (name == boxedName) {
      slot = boxed;
      return 1;
    }
    return std::nullopt;
  };
  // Asks whether the argument's class can be assigned to the parameter's. A HashMap given to a
  // java.util.Map parameter scores 1, given to a HashMap parameter 2.
  const auto reference = [&](jclass argClass, const char* exactName) -> std::optional<int> {
    slot = Slot::Object;
    if (name == exactName) return 2;
    if (!primitive && env->IsAssignableFrom(argClass, param)) return 1;
    return std::nullopt;
  };
  switch (KindOf(arg)) {
    case PluginValueKind::Int:
      // A number read from JSON is an int when it fits: it also goes, widened as Java itself
      // would, into a long or a double, after an int.
      if (name == "long") {
        slot = Slot::Long;
        return 1;
      }
      if (name == "double") {
        slot = Slot::Double;
        return 0;
      }
      return exactOrBoxed("int", Slot::Int, "java.lang.Integer", Slot::BoxedInt);
    case PluginValueKind::Long:
      return exactOrBoxed("long", Slot::Long, "java.lang.Long", Slot::BoxedLong);
    case PluginValueKind::Double:
      return exactOrBoxed("double", Slot::Double, "java.lang.Double", Slot::BoxedDouble);
    case PluginValueKind::Bool:
      return exactOrBoxed("boolean", Slot::Bool, "java.lang.Boolean", Slot::BoxedBool);
    case PluginValueKind::Text:
      return reference(c.string, "java.lang.String");
    case PluginValueKind::TextArray:
      // getName() writes array types with dots, while the FindClass call in SetUp needs the same
      // type with slashes.
      return reference(c.stringArray, "[Ljava.lang.String;");
    case PluginValueKind::Map:
      return reference(c.hashMap, "java.util.HashMap");
    case PluginValueKind::Callback:
      return reference(callbackClass_, kCallbackClass);
    case PluginValueKind::Null:
      // The game's nulls are null maps and objects, never texts.
      slot = Slot::Object;
      // A primitive cannot hold null. For the rest a String scores lower: with a null argument,
      // f(HashMap) beats f(String) by 1 to 0.
      if (primitive) return std::nullopt;
      return name == "java.lang.String" ? 0 : 1;
  }
  return std::nullopt;
}

// Relies on the slot that Fit chose for this kind of argument, which is why the values are read
// without a check. This also holds for remembered methods, because the cache key contains the
// kinds. A false result means that a Java exception is pending; it is left for Failed to report.
bool JniPluginHost::Box(JNIEnv* env, const PluginValue& arg, Slot slot, jvalue& out) const {
  const Classes& c = *classes_;
  out.l = nullptr;
  switch (slot) {
    case Slot::Int:
      out.i = *AsInt(arg);
      return true;
    case Slot::Long:
      out.j = *AsLong(arg);
      return true;
    case Slot::Double:
      // This slot takes two kinds: a double as it is, or an int that Fit let through to a double
      // parameter, so 3 is passed as 3.0.
      out.d = AsDouble(arg) ? *AsDouble(arg) : static_cast<double>(*AsInt(arg));
      return true;
    case Slot::Bool:
      out.z = *AsBool(arg) ? JNI_TRUE : JNI_FALSE;
      return true;
    case Slot::BoxedInt:
      out.l =
          env->CallStaticObjectMethod(c.integer, c.integerValueOf, static_cast<jint>(*AsInt(arg)));
      return !env->ExceptionCheck();
    case Slot::BoxedLong:
      out.l =
          env->CallStaticObjectMethod(c.longClass, c.longValueOf, static_cast<jlong>(*AsLong(arg)));
      return !env->ExceptionCheck();
    case Slot::BoxedDouble:
      out.l = env->CallStaticObjectMethod(c.doubleClass, c.doubleValueOf, *AsDouble(arg));
      return !env->ExceptionCheck();
    case Slot::BoxedBool:
      out.l = env->CallStaticObjectMethod(c.boolean, c.booleanValueOf,
                                          *AsBool(arg) ? JNI_TRUE : JNI_FALSE);
      return !env->ExceptionCheck();
    case Slot::Object:
      break;
  }
  if (const std::string* text = AsText(arg)) {
    out.l = NewText(env, *text);
    return !env->ExceptionCheck();
  }
  if (const PluginTextArray* texts = AsTextArray(arg)) {
    // The array starts out full of nulls, so a missing text only needs to be skipped and its
    // position is kept.
    auto array = env->NewObjectArray(static_cast<jsize>(texts->size()), c.string, nullptr);
    if (env->ExceptionCheck()) return false;
    for (std::size_t i = 0; i < texts->size(); ++i) {
      if (!(*texts)[i]) continue;
      jstring element = NewText(env, *(*texts)[i]);
      if (env->ExceptionCheck()) return false;
      env->SetObjectArrayElement(array, static_cast<jsize>(i), element);
      if (env->ExceptionCheck()) return false;
      // Without this each element would hold a reference until the call ends, and a long array
      // could outgrow the frame.
      env->DeleteLocalRef(element);
    }
    out.l = array;
    return true;
  }
  if (const PluginMap* map = AsMap(arg)) {
    jobject object = env->NewObject(c.hashMap, c.hashMapNew);
    if (env->ExceptionCheck()) return false;
    for (const auto& [key, value] : *map) {
      jstring k = NewText(env, key);
      if (env->ExceptionCheck()) return false;
      jstring v = NewText(env, value);
      if (env->ExceptionCheck()) return false;
      // put() returns the value formerly stored under the key, which is one more local reference
      // to drop along with the key and the value.
      jobject previous = env->CallObjectMethod(object, c.hashMapPut, k, v);
      if (env->ExceptionCheck()) return false;
      env->DeleteLocalRef(previous);
      env->DeleteLocalRef(v);
      env->DeleteLocalRef(k);
    }
    out.l = object;
    return true;
  }
  // The host's own global reference is passed, not a new object, so it stays valid when the call's
  // frame goes. A null argument falls through with out.l still null.
  if (std::holds_alternative<PluginCallbackObject>(arg)) out.l = callback_;
  return true;  // null
}

// Gives the name in Java's dotted form, or an empty string when it cannot be had. Fit treats an
// empty name as a parameter that does not match.
std::string JniPluginHost::ClassName(JNIEnv* env, jclass cls) const {
  auto name = static_cast<jstring>(env->CallObjectMethod(cls, classes_->classGetName));
  if (Threw(env)) return {};
  std::string out = TextOf(env, name).value_or(std::string());
  env->DeleteLocalRef(name);
  return out;
}

// The reporting counterpart of Threw: turns a pending exception into a warning and returns true,
// or returns false when there is none. Callers give up the call on true.
bool JniPluginHost::Failed(JNIEnv* env, std::string_view method,
                           const std::vector<PluginValue>& args) const {
  if (!env->ExceptionCheck()) return false;
  // The exception has to be fetched before it is cleared, and cleared before getClass, getName or
  // getMessage can be called to describe it.
  jthrowable thrown = env->ExceptionOccurred();
  env->ExceptionClear();
  std::string why = "threw ";
  jclass thrownClass = env->GetObjectClass(thrown);
  why += ClassName(env, thrownClass);
  env->DeleteLocalRef(thrownClass);
  // Its message may quote an argument: left out for calls that carry secrets.
  if (!IsSecretCall(method)) {
    auto message =
        static_cast<jstring>(env->CallObjectMethod(thrown, classes_->throwableGetMessage));
    // getMessage() is a Java call that may throw in its turn. That second exception is dropped,
    // and the warning then names only the class of the first.
    if (!Threw(env)) {
      if (auto text = TextOf(env, message)) why += ": " + *text;
      env->DeleteLocalRef(message);
    }
  }
  env->DeleteLocalRef(thrown);
  Warn(method, args, why);
  return true;
}

void JniPluginHost::Warn(std::string_view method, const std::vector<PluginValue>& args,
                         std::string_view why) const {
  log().Print(LogLevel::Warn, "Plug-in call ", method, DescribeArgs(args), ": ", why,
              "; the game goes on without its answer");
}

// Answers -------------------------------------------------------------------------------------

void JniPluginHost::PostToPluginThread(std::function<void()> task) {
  // Held through Post as well, so the destructor cannot move the thread away between the test and
  // the use.
  std::lock_guard lock(threadMutex_);
  if (closing_) return;
  // The thread is made for the first task; a host that posts nothing never starts one.
  if (!thread_) thread_ = std::make_unique<PluginThread>(log());
  thread_->Post(std::move(task));
}

// Returns at once and delivers later on the plug-in thread. The task owns its method name and
// arguments but only borrows `this`; the destructor joins the thread before the host's members go.
void JniPluginHost::PostAnswer(std::string method, std::vector<PluginValue> args) {
  // Through the callback object's own methods, as the plug-in answers: Java, then its natives.
  PostToPluginThread([this, method = std::move(method), args = std::move(args)] {
    // Without a usable Java side the answer goes straight to DeliverCall, so the game still gets
    // it.
    if (!ready_) return DeliverCall(method, args);
    JniThreadAttachment attachment(vm_, "bramblix-plugin-answers");
    if (!attachment) return;
    JNIEnv* env = attachment.env();
    LocalFrame frame(env, static_cast<jint>(16 + 2 * args.size()));
    if (!frame.ok()) return;
    // Calls the Java method on the callback object, whose native part comes back through Forward
    // to DeliverCall. It uses a cache apart from the activity's, since the keys do not tell the
    // two classes apart.
    Invoke(env, callback_, callbackClass_, &callbackMethods_, method, args, Want::Nothing);
  });
}

// Shared by all the natives. They are static and know only the Java object, so the host is found
// through its nativeHandle field. If the field cannot be read or holds 0, the answer is dropped.
void JniPluginHost::Forward(JNIEnv* env, jobject self, const char* method,
                            std::vector<PluginValue> args) {
  // The Java method holds the callback object's lock: the host cannot go while this runs.
  jclass cls = env->GetObjectClass(self);
  jfieldID field = env->GetFieldID(cls, "nativeHandle", "J");
  env->DeleteLocalRef(cls);
  if (Threw(env) || !field) return;
  const jlong handle = env->GetLongField(self, field);
  if (handle == 0) return;  // the host is gone; nobody waits for this answer
  const auto* host = reinterpret_cast<const JniPluginHost*>(static_cast<intptr_t>(handle));
  // The caller is Java code, and a C++ exception must not unwind through its frames. Whatever the
  // game's handler throws is therefore logged and ends here.
  try {
    host->DeliverCall(method, args);
  } catch (const std::exception& e) {
    host->log().Print(LogLevel::Warn, "Plug-in answer ", method, " failed in the game: ", e.what());
  } catch (...) {
    host->log().Print(LogLevel::Warn, "Plug-in answer ", method, " failed in the game");
  }
}

void JNICALL JniPluginHost::NativeOnInitOver(JNIEnv* env, jobject self) {
  Forward(env, self, "onInitOver", {});
}

void JNICALL JniPluginHost::NativeOnRewardedAdClosed(JNIEnv* env, jobject self, jboolean result,
                                                     jstring mediationAdapter) {
  // A jboolean is an unsigned 8-bit number in C++; the comparison makes it a real bool, so that it
  // travels as one.
  Forward(env, self, "onRewardedAdClosed", {result == JNI_TRUE, TextValue(env, mediationAdapter)});
}

void JNICALL JniPluginHost::NativeOnInterstitialAdClosed(JNIEnv* env, jobject self,
                                                         jstring mediationAdapter) {
  // The adapter may be null in Java; TextValue then passes an empty value on and the answer is
  // still delivered.
  Forward(env, self, "onInterstitialAdClosed", {TextValue(env, mediationAdapter)});
}

void JNICALL JniPluginHost::NativeOnBuyItemResponse(JNIEnv* env, jobject self, jboolean result,
                                                    jstring sku) {
  Forward(env, self, "onBuyItemResponse", {result == JNI_TRUE, TextValue(env, sku)});
}

void JNICALL JniPluginHost::NativeOnSkuDetailsResponse(JNIEnv* env, jobject self,
                                                       jobjectArray productIds,
                                                       jobjectArray hardCurrencies) {
  // Both arrays keep their null entries, so entry i of one still lines up with entry i of the
  // other as the plug-in sent them.
  Forward(env, self, "onSkuDetailsResponse",
          {TextArrayValue(env, productIds), TextArrayValue(env, hardCurrencies)});
}

void JNICALL JniPluginHost::NativeOnSubsItemStateUpdate(JNIEnv* env, jobject self,
                                                        jboolean isAutoRenewing,
                                                        jlong purchaseTime) {
  // jlong need not be the same C++ type as std::int64_t, even at the same size; the cast settles
  // which type the PluginValue is built from.
  Forward(env, self, "onSubsItemStateUpdate",
          {isAutoRenewing == JNI_TRUE, static_cast<std::int64_t>(purchaseTime)});
}

void JNICALL JniPluginHost::NativeOnExitAdClosed(JNIEnv* env, jobject self) {
  // The capital O matches the name under which SetUp registers this native. Java method names are
  // case-sensitive, so both must change together with the callback class.
  Forward(env, self, "OnExitAdClosed", {});
}

}  // namespace engine
