package com.tallowfen.bramblix;

import android.os.Bundle;
import android.util.Log;
import android.view.DisplayCutout;
import android.view.View;
import android.view.WindowInsets;
import com.velzo.library.VelzoPluginCallback;
import java.util.Iterator;
import java.util.Map;
import java.util.ServiceLoader;
import org.libsdl.app.SDLActivity;

/**
 * The game's activity: SDL's, with the game's native library, and the object the game's JNI
 * plug-in host calls the publisher's plug-in on, by method name. The calls go to the
 * publisher's {@link PublisherPlugin}, found as a service; the native side asks
 * {@link #hasPublisherPlugin()} first and, without one, runs as without the plug-in.
 *
 * <p>Pause and resume, focus, the back key and quitting reach the game as SDL's events; the
 * display cut-out is read by {@link #getSafeInsets()}.
 */
public class BramblixActivity extends SDLActivity {
  private static final String TAG = "Bramblix";
  private PublisherPlugin plugin;

  @Override
  protected String[] getLibraries() {
    return new String[] {"SDL2", "SDL2_image", "SDL2_mixer", "SDL2_ttf", "main"};
  }

  @Override
  protected void onCreate(Bundle savedInstanceState) {
    Iterator<PublisherPlugin> found = ServiceLoader.load(PublisherPlugin.class).iterator();
    if (found.hasNext()) {
      plugin = found.next();
      plugin.attach(this);
    } else {
      Log.i(TAG, "no publisher plug-in in this build; the game runs without it");
    }
    super.onCreate(savedInstanceState);
  }

  /** Whether the publisher's plug-in is in this build. */
  public boolean hasPublisherPlugin() {
    return plugin != null;
  }

  /**
   * The parts of the screen the display cut-out (and the system bars) cover, in pixels: left,
   * top, right, bottom. Zeros when nothing is covered or the window is not laid out yet.
   */
  public int[] getSafeInsets() {
    View decor = getWindow().getDecorView();
    WindowInsets insets = decor.getRootWindowInsets();
    if (insets == null) return new int[] {0, 0, 0, 0};
    DisplayCutout cutout = insets.getDisplayCutout();
    if (cutout == null) return new int[] {0, 0, 0, 0};
    return new int[] {
      cutout.getSafeInsetLeft(), cutout.getSafeInsetTop(),
      cutout.getSafeInsetRight(), cutout.getSafeInsetBottom()
    };
  }

  // getPackageManager() and getPackageName() are the activity's own: the game reads its
  // version code through them.

  // The publisher's plug-in, by the names the game calls ----------------------------------------

  public void InitGame(String[] skus, String[] subsSkus, String interstitialId, String rewardedId, String bannerId, String nativeId, String appId, String publicKey, String serverUrl, VelzoPluginCallback callback) {
    plugin.InitGame(skus, subsSkus, interstitialId, rewardedId, bannerId, nativeId, appId, publicKey, serverUrl, callback);
  }

  public boolean IsRewardedVideoLoaded() {
    return plugin.IsRewardedVideoLoaded();
  }

  public void ShowRewardedVideo(String placement) {
    plugin.ShowRewardedVideo(placement);
  }

  public boolean IsInterstitialLoaded() {
    return plugin.IsInterstitialLoaded();
  }

  public void ShowInterstitial(String placement) {
    plugin.ShowInterstitial(placement);
  }

  public boolean IsFullHouseAdLoaded() {
    return plugin.IsFullHouseAdLoaded();
  }

  public void ShowFullHouseAd(String placement) {
    plugin.ShowFullHouseAd(placement);
  }

  public void LoadAllAds() {
    plugin.LoadAllAds();
  }

  public void ShowExitAd() {
    plugin.ShowExitAd();
  }

  public void ShowBannerAd(String placement) {
    plugin.ShowBannerAd(placement);
  }

  public void HideBannerAd(String placement) {
    plugin.HideBannerAd(placement);
  }

  public void BuyItem(String sku) {
    plugin.BuyItem(sku);
  }

  public boolean IsPayUser() {
    return plugin.IsPayUser();
  }

  public void RateUs() {
    plugin.RateUs();
  }

  public boolean IsRateUs() {
    return plugin.IsRateUs();
  }

  public void MoreGame() {
    plugin.MoreGame();
  }

  public boolean JoinQQGroup(String key) {
    return plugin.JoinQQGroup(key);
  }

  public String FCMRegistrationToken() {
    return plugin.FCMRegistrationToken();
  }

  public void FCMSubscribing(String topic) {
    plugin.FCMSubscribing(topic);
  }

  public void FCMUnSubscribing(String topic) {
    plugin.FCMUnSubscribing(topic);
  }

  public void CreateLocalNotification(int delay, String title, boolean useSound, boolean useVibration, String message, int id) {
    plugin.CreateLocalNotification(delay, title, useSound, useVibration, message, id);
  }

  public void CancelNotifications() {
    plugin.CancelNotifications();
  }

  public void UMEvent(String eventId) {
    plugin.UMEvent(eventId);
  }

  public void UMEvent(String eventId, String label) {
    plugin.UMEvent(eventId, label);
  }

  public void UMEvent(String eventId, Map<String, String> map) {
    plugin.UMEvent(eventId, Map<String, map);
  }

  public void UMStartLevel(String level) {
    plugin.UMStartLevel(level);
  }

  public void UMFinishLevel(String level) {
    plugin.UMFinishLevel(level);
  }

  public void UMFailLevel(String level) {
    plugin.UMFailLevel(level);
  }

  public void LevelUp(int level, String character) {
    plugin.LevelUp(level, character);
  }

  public void FirebaseLogEvent(String eventId, String label) {
    plugin.FirebaseLogEvent(eventId, label);
  }

  public void EarnVirtualCurrency(String currencyName, int value) {
    plugin.EarnVirtualCurrency(currencyName, value);
  }

  public void SpendVirtualCurrency(String itemName, String currencyName, int value) {
    plugin.SpendVirtualCurrency(itemName, currencyName, value);
  }

  public void UMPay(double money, double coin, int source) {
    plugin.UMPay(money, coin, source);
  }

  public void UMPay(double money, String item, int number, double price, int source) {
    plugin.UMPay(money, item, number, price, source);
  }

  public void UMUse(String item, int number, double price) {
    plugin.UMUse(item, number, price);
  }

  public void UMBuyItem(String item, int number, double price) {
    plugin.UMBuyItem(item, number, price);
  }

  public void UMBonus(String item, int number, double price, int trigger) {
    plugin.UMBonus(item, number, price, trigger);
  }

  public void UMBonus(double coin, int trigger) {
    plugin.UMBonus(coin, trigger);
  }
}
