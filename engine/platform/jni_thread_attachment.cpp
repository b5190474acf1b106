#include "engine/platform/jni_thread_attachment.hpp"

namespace engine {

JniThreadAttachment::JniThreadAttachment(JavaVM* vm, const char* threadName) : vm_(vm) {
  if (!vm_) return;
  void* env = nullptr;
  const jint got = vm_->GetEnv(&env, JNI_VERSION_1_6);
  if (got == JNI_OK) {
    env_ = static_cast<JNIEnv*>(env);
    return;
  }
  if (got != JNI_EDETACHED) return;
  JavaVMAttachArgs args{JNI_VERSION_1_6, const_cast<char*>(threadName), nullptr};
#if defined(__ANDROID__)
  JNIEnv* attached = nullptr;  // the NDK's declaration takes JNIEnv**
  if (vm_->AttachCurrentThread(&attached, &args) == JNI_OK) {
#else
  void* attached = nullptr;
  if (vm_->AttachCurrentThread(&attached, &args) == JNI_OK) {
#endif
    env_ = static_cast<JNIEnv*>(attached);
    attachedHere_ = true;
  }
}

JniThreadAttachment::~JniThreadAttachment() {
  if (attachedHere_) vm_->DetachCurrentThread();
}

}  // namespace engine
