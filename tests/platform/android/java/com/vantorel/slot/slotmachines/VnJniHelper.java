package com.vantorel.slot.slotmachines;

/**
 * Test double of the shell's host class. Each method the game calls records itself and answers
 * what the test set (false or null when nothing was set); the natives at the end are the game's
 * callbacks, declared exactly as the shell declares them.
 */
public final class VnJniHelper {
    private VnJniHelper() {}

    /** Loads the game's native library the way the shell's activity does. */
    public static void loadGameLibrary(String path) {
        System.load(path);
    }

    // Ads and billing.
    public static void initInterstitalAd() { HostCallLog.record(); }
    public static void initIAP() { HostCallLog.record(); }
    public static boolean showInterstitialAd() { return HostCallLog.recordBool(); }
    public static boolean isDisplayingBannerAd() { return HostCallLog.recordBool(); }
    public static void requestLocalizedPrice(String[] productIds) { HostCallLog.record((Object) productIds); }
    public static void purchaseProduct(String productId) { HostCallLog.record(productId); }
    public static void umengReportEvent(String eventId) { HostCallLog.record(eventId); }

    // The app, dialogs and files.
    public static String getAppVersion() { return HostCallLog.recordText(); }
    public static String getAppName() { return HostCallLog.recordText(); }
    public static boolean isTraditionalChineseLanguage() { return HostCallLog.recordBool(); }
    public static void openRateUrl() { HostCallLog.record(); }
    public static void openSupportMail(String address, String subject, String message, String send) {
        HostCallLog.record(address, subject, message, send);
    }
    public static void showAlert(String title, String message, String button) {
        HostCallLog.record(title, message, button);
    }
    public static void gameExit() { HostCallLog.record(); }
    public static void idleTimerDisabled(boolean disabled) { HostCallLog.record(disabled); }
    public static boolean keyedArchiverCopyFile(String source, String destination) {
        return HostCallLog.recordBool(source, destination);
    }

    // The game's callbacks.
    public static native String getCurrentLanguage();
    public static native String getDefaultAdmobBannerID();
    public static native String getDefaultAdmobInterstitialID();
    public static native void setBannerAdHeightInternal(float y, float height);
    public static native void postWillShowBannerAdNotification();
    public static native void postWillDismissBannerAdNotification();
    public static native int getInterstitialPriority();
    public static native void didPressRateLaterButton();
    public static native void didPressRateButton();
    public static native boolean isIAPUseSystemUI();
    public static native boolean isConsumableProduct(String productId);
    public static native void didUpdateAllLocalizedPrice(String[] productIds, String[] prices);
    public static native void updateAllLocalizedPriceFailed(String message);
    public static native void purchaseProductFailed(String productId, String message, int code);
    public static native void didPurchaseProduct(String productId, String transactionId);
    public static native void didSaveImageToAlbum(boolean saved);
}
