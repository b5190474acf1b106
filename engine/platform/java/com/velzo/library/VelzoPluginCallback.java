package com.velzo.library;

/**
 * The publisher's callback interface: the plug-in answers the game through it, by these names,
 * from its own thread. A build that links the publisher's library uses the library's copy of
 * this interface instead of this one.
 */
public interface VelzoPluginCallback {
  void onInitOver();

  void onRewardedAdClosed(boolean result, String mediationAdapter);

  void onInterstitialAdClosed(String mediationAdapter);

  void onBuyItemResponse(boolean result, String sku);

  void onSkuDetailsResponse(String[] productIds, String[] hardCurrencies);

  void onSubsItemStateUpdate(boolean isAutoRenewing, long purchaseTime);

  void OnExitAdClosed();
}
