package com.tallowfen.bramblix.engine;

import com.velzo.library.VelzoPluginCallback;

/**
 * The game's callback object as the plug-in sees it. Every answer goes straight to native code
 * (the engine's JNI plug-in host registers these methods), which stores it for the game's main
 * loop. The methods hold this object's lock while in native code, so that {@link #detach()} can
 * wait for an answer under way before the host goes; answers after that are dropped.
 */
public final class NativePluginCallback implements VelzoPluginCallback {
  /** The native host, or 0 once it is gone. Read by native code only. */
  private long nativeHandle;

  NativePluginCallback(long nativeHandle) {
    this.nativeHandle = nativeHandle;
  }

  /** Cuts the object off from native code; called by the host before it goes. */
  synchronized void detach() {
    nativeHandle = 0;
  }

  @Override
  public synchronized native void onInitOver();

  @Override
  public synchronized native void onRewardedAdClosed(boolean result, String mediationAdapter);

  @Override
  public synchronized native void onInterstitialAdClosed(String mediationAdapter);

  @Override
  public synchronized native void onBuyItemResponse(boolean result, String sku);

  @Override
  public synchronized native void onSkuDetailsResponse(String[] productIds, String[] hardCurrencies);

  @Override
  public synchronized native void onSubsItemStateUpdate(boolean isAutoRenewing, long purchaseTime);

  @Override
  public synchronized native void OnExitAdClosed();
}
