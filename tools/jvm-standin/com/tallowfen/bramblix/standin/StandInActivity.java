package com.tallowfen.bramblix.standin;

import com.velzo.library.VelzoPluginCallback;
import java.lang.management.ManagementFactory;
import java.lang.ref.WeakReference;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.Map;
import java.util.Set;
import java.util.concurrent.ConcurrentHashMap;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.TimeUnit;
import javax.management.ObjectName;

/**
 * A stand-in for the game's Android activity with the publisher's plug-in in it, for desktop
 * play ({@code --sdk jvm}) and the tests: it takes every plug-in call by the name and argument
 * types the game uses and answers through the callback object it was given at "InitGame",
 * from a thread of its own, as the real plug-in does. Ads are always ready and close at once;
 * purchases go through; the bool and text queries answer from its state.
 *
 * <p>For the tests it also notes every call with its Java argument types, can be told to throw
 * from a method, can send a burst of answers, and counts what the JVM still holds: arguments
 * the game passed (weakly held here, so a reference the game forgot to release keeps them) and
 * the JVM's own count of global references. It writes nothing to standard output, which the
 * game's driver uses.
 */
public class StandInActivity {
  public static final String PACKAGE_NAME = "com.tallowfen.bramblix";
  public static final String AD_NETWORK = "JvmStandIn";

  /** Stands in the notes for a null map, which would otherwise read as any other null. */
  private static final Object NULL_MAP = new Object();

  private final List<String> calls = new ArrayList<>();
  private final List<WeakReference<Object>> arguments = new ArrayList<>();
  private final Set<String> failing = ConcurrentHashMap.newKeySet();
  private final ExecutorService plugin =
      Executors.newSingleThreadExecutor(
          r -> {
            Thread t = new Thread(r, "VelzoPlugin");
            t.setDaemon(true); // never holds the game's process open
            return t;
          });
  private volatile VelzoPluginCallback callback;
  private volatile String[] products = new String[0];
  private volatile boolean rewardEarned = true;
  private volatile boolean payUser = false;
  private volatile boolean rated = false;
  private volatile int versionCode = 7;

  // Test controls -----------------------------------------------------------------------------

  /** Every call so far, e.g. {@code ShowRewardedVideo(String "LevelStart")}, oldest first. */
  public synchronized String[] calls() {
    return calls.toArray(new String[0]);
  }

  public synchronized void clearCalls() {
    calls.clear();
  }

  /** From now on a call of {@code method} throws an IllegalStateException. */
  public void failOn(String method) {
    failing.add(method);
  }

  public void setRewardEarned(boolean earned) {
    rewardEarned = earned;
  }

  public void setVersionCode(int code) {
    versionCode = code;
  }

  /**
   * Sends {@code count} purchase answers from the plug-in thread, product ids "sku.0" up,
   * paid for even numbers; then one onInitOver as the end mark.
   */
  public void answerBurst(int count) {
    plugin.execute(
        () -> {
          for (int i = 0; i < count; ++i) callback.onBuyItemResponse(i % 2 == 0, "sku." + i);
          callback.onInitOver();
        });
  }

  /** Waits until every answer posted so far has been sent. */
  public void drain() throws Exception {
    plugin.submit(() -> {}).get(10, TimeUnit.SECONDS);
  }

  /** How many of the argument objects the game passed are still reachable after a collection. */
  public int liveArguments() throws InterruptedException {
    for (int i = 0; i < 3; ++i) {
      System.gc();
      Thread.sleep(20);
    }
    synchronized (this) {
      int live = 0;
      for (WeakReference<Object> r : arguments) if (r.get() != null) ++live;
      return live;
    }
  }

  /** How many argument objects the game has passed so far. */
  public synchronized int passedArguments() {
    return arguments.size();
  }

  /** The JVM's count of JNI global references, from its own thread dump. */
  public static int jniGlobalRefs() throws Exception {
    String dump =
        (String)
            ManagementFactory.getPlatformMBeanServer()
                .invoke(
                    new ObjectName("com.sun.management:type=DiagnosticCommand"),
                    "threadPrint",
                    new Object[] {new String[0]},
                    new String[] {String[].class.getName()});
    for (String line : dump.split("\n")) {
      if (line.startsWith("JNI global refs: ")) {
        String number = line.substring("JNI global refs: ".length());
        int end = number.indexOf(',');
        return Integer.parseInt((end < 0 ? number : number.substring(0, end)).trim());
      }
    }
    return -1;
  }

  // The activity ------------------------------------------------------------------------------

  public StandInPackageManager getPackageManager() {
    return new StandInPackageManager(PACKAGE_NAME, versionCode);
  }

  public String getPackageName() {
    return PACKAGE_NAME;
  }

  // The plug-in's calls -----------------------------------------------------------------------

  public void InitGame(
      String[] skus,
      String[] subsSkus,
      String interstitialId,
      String rewardedId,
      String bannerId,
      String nativeId,
      String appId,
      String publicKey,
      String serverUrl,
      VelzoPluginCallback callback) {
    note("InitGame", skus, subsSkus, interstitialId, rewardedId, bannerId, nativeId, appId,
        publicKey, serverUrl, callback);
    this.callback = callback;
    // Copies, so that the game's own strings are not held past the call.
    products =
        skus == null
            ? new String[0]
            : Arrays.stream(skus).map(s -> s == null ? null : new String(s)).toArray(String[]::new);
    plugin.execute(
        () -> {
          callback.onInitOver();
          String[] ids = products;
          String[] prices = new String[ids.length];
          for (int i = 0; i < ids.length; ++i) prices[i] = priceOf(ids[i]);
          callback.onSkuDetailsResponse(ids, prices);
        });
  }

  public boolean IsRewardedVideoLoaded() {
    note("IsRewardedVideoLoaded");
    return true;
  }

  public void ShowRewardedVideo(String placement) {
    note("ShowRewardedVideo", placement);
    boolean earned = rewardEarned;
    answer(c -> c.onRewardedAdClosed(earned, AD_NETWORK));
  }

  public boolean IsInterstitialLoaded() {
    note("IsInterstitialLoaded");
    return true;
  }

  public void ShowInterstitial(String placement) {
    note("ShowInterstitial", placement);
    answer(c -> c.onInterstitialAdClosed(AD_NETWORK));
  }

  public boolean IsFullHouseAdLoaded() {
    note("IsFullHouseAdLoaded");
    return true;
  }

  public void ShowFullHouseAd(String placement) {
    note("ShowFullHouseAd", placement);
    answer(c -> c.onInterstitialAdClosed(AD_NETWORK));
  }

  public void LoadAllAds() {
    note("LoadAllAds");
  }

  public void ShowExitAd() {
    note("ShowExitAd");
    answer(VelzoPluginCallback::OnExitAdClosed);
  }

  public void ShowBannerAd(String placement) {
    note("ShowBannerAd", placement);
  }

  public void HideBannerAd(String placement) {
    note("HideBannerAd", placement);
  }

  public void BuyItem(String sku) {
    note("BuyItem", sku);
    payUser = true;
    answer(c -> c.onBuyItemResponse(true, sku));
  }

  public boolean IsPayUser() {
    note("IsPayUser");
    return payUser;
  }

  public void RateUs() {
    note("RateUs");
    rated = true;
  }

  public boolean IsRateUs() {
    note("IsRateUs");
    return rated;
  }

  public void MoreGame() {
    note("MoreGame");
  }

  public boolean JoinQQGroup(String key) {
    note("JoinQQGroup", key);
    return key != null && !key.isEmpty();
  }

  public String FCMRegistrationToken() {
    note("FCMRegistrationToken");
    return "jvm-stand-in-token";
  }

  public void FCMSubscribing(String topic) {
    note("FCMSubscribing", topic);
  }

  public void FCMUnSubscribing(String topic) {
    note("FCMUnSubscribing", topic);
  }

  public void CreateLocalNotification(
      int delay, String title, boolean useSound, boolean useVibration, String message, int id) {
    note("CreateLocalNotification", delay, title, useSound, useVibration, message, id);
  }

  public void CancelNotifications() {
    note("CancelNotifications");
  }

  public void UMEvent(String eventId) {
    note("UMEvent", eventId);
  }

  public void UMEvent(String eventId, String label) {
    note("UMEvent", eventId, label);
  }

  public void UMEvent(String eventId, Map<String, String> map) {
    note("UMEvent", eventId, map == null ? NULL_MAP : map);
  }

  public void UMStartLevel(String level) {
    note("UMStartLevel", level);
  }

  public void UMFinishLevel(String level) {
    note("UMFinishLevel", level);
  }

  public void UMFailLevel(String level) {
    note("UMFailLevel", level);
  }

  public void LevelUp(int level, String character) {
    note("LevelUp", level, character);
  }

  public void FirebaseLogEvent(String eventId, String label) {
    note("FirebaseLogEvent", eventId, label);
  }

  public void EarnVirtualCurrency(String currencyName, int value) {
    note("EarnVirtualCurrency", currencyName, value);
  }

  public void SpendVirtualCurrency(String itemName, String currencyName, int value) {
    note("SpendVirtualCurrency", itemName, currencyName, value);
  }

  public void UMPay(double money, double coin, int source) {
    note("UMPay", money, coin, source);
  }

  public void UMPay(double money, String item, int number, double price, int source) {
    note("UMPay", money, item, number, price, source);
  }

  public void UMUse(String item, int number, double price) {
    note("UMUse", item, number, price);
  }

  public void UMBuyItem(String item, int number, double price) {
    note("UMBuyItem", item, number, price);
  }

  public void UMBonus(String item, int number, double price, int trigger) {
    note("UMBonus", item, number, price, trigger);
  }

  public void UMBonus(double coin, int trigger) {
    note("UMBonus", coin, trigger);
  }

  // -------------------------------------------------------------------------------------------

  private interface Answer {
    void to(VelzoPluginCallback callback);
  }

  private void answer(Answer answer) {
    VelzoPluginCallback c = callback;
    if (c != null) plugin.execute(() -> answer.to(c));
  }

  /** "US$3.99" for a product id ending in ".399"; the price of one without a number is null. */
  static String priceOf(String productId) {
    if (productId == null) return null;
    int dot = productId.lastIndexOf('.');
    String digits = productId.substring(dot + 1);
    if (digits.isEmpty() || !digits.chars().allMatch(Character::isDigit) || digits.length() > 7)
      return null;
    int cents = Integer.parseInt(digits);
    return String.format("US$%d.%02d", cents / 100, cents % 100);
  }

  private void note(String method, Object... args) {
    StringBuilder line = new StringBuilder(method).append('(');
    for (int i = 0; i < args.length; ++i) {
      if (i > 0) line.append(", ");
      line.append(describe(args[i]));
    }
    line.append(')');
    synchronized (this) {
      calls.add(line.toString());
      for (Object a : args)
        if (a instanceof String || a instanceof String[] || a instanceof Map)
          arguments.add(new WeakReference<>(a));
    }
    if (failing.contains(method))
      throw new IllegalStateException("told to fail " + line); // quotes the arguments
  }

  private static String describe(Object a) {
    if (a == null) return "null";
    if (a == NULL_MAP) return "Map null";
    if (a instanceof String) return "String \"" + a + "\"";
    if (a instanceof Integer) return "int " + a;
    if (a instanceof Double) return "double " + a;
    if (a instanceof Boolean) return "boolean " + a;
    if (a instanceof String[]) return "String[] " + Arrays.toString((String[]) a);
    if (a instanceof Map) return a.getClass().getSimpleName() + " " + a;
    if (a instanceof VelzoPluginCallback) return "VelzoPluginCallback";
    return a.getClass().getName() + " " + a;
  }
}
