package com.tallowfen.bramblix;

import com.velzo.library.VelzoPluginCallback;
import java.util.Map;

/**
 * The publisher's plug-in as the game's activity reaches it: the calls of its protocol, by the
 * names and argument types the game uses. The publisher's library (or an adapter beside it)
 * provides the implementation, registered as a service in
 * META-INF/services/com.tallowfen.bramblix.PublisherPlugin; without one the game runs without
 * the plug-in.
 */
public interface PublisherPlugin {
  /** Called once, before any other call, with the game's activity. */
  void attach(android.app.Activity activity);

  void InitGame(String[] skus, String[] subsSkus, String interstitialId, String rewardedId,
      String bannerId, String nativeId, String appId, String publicKey, String serverUrl,
      VelzoPluginCallback callback);
  boolean IsRewardedVideoLoaded();
  void ShowRewardedVideo(String placement);
  boolean IsInterstitialLoaded();
  void ShowInterstitial(String placement);
  boolean IsFullHouseAdLoaded();
  void ShowFullHouseAd(String placement);
  void LoadAllAds();
  void ShowExitAd();
  void ShowBannerAd(String placement);
  void HideBannerAd(String placement);
  void BuyItem(String sku);
  boolean IsPayUser();
  void RateUs();
  boolean IsRateUs();
  void MoreGame();
  boolean JoinQQGroup(String key);
  String FCMRegistrationToken();
  void FCMSubscribing(String topic);
  void FCMUnSubscribing(String topic);
  void CreateLocalNotification(int delay, String title, boolean useSound, boolean useVibration,
      String message, int id);
  void CancelNotifications();
  void UMEvent(String eventId);
  void UMEvent(String eventId, String label);
  void UMEvent(String eventId, Map<String, String> map);
  void UMStartLevel(String level);
  void UMFinishLevel(String level);
  void UMFailLevel(String level);
  void LevelUp(int level, String character);
  void FirebaseLogEvent(String eventId, String label);
  void EarnVirtualCurrency(String currencyName, int value);
  void SpendVirtualCurrency(String itemName, String currencyName, int value);
  void UMPay(double money, double coin, int source);
  void UMPay(double money, String item, int number, double price, int source);
  void UMUse(String item, int number, double price);
  void UMBuyItem(String item, int number, double price);
  void UMBonus(String item, int number, double price, int trigger);
  void UMBonus(double coin, int trigger);
}
