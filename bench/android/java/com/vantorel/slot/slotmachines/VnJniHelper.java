package com.vantorel.slot.slotmachines;

/** A host class that does nothing, so the benchmark measures the bridge and not a host. */
public final class VnJniHelper {
    private VnJniHelper() {}

    private static int seen;

    public static void loadGameLibrary(String path) { System.load(path); }

    public static void openRateUrl() { ++seen; }
    public static String getAppName() { return "Vantorel Slots"; }
    public static void requestLocalizedPrice(String[] productIds) { seen += productIds.length; }

    /** The shell reporting `times` purchases in a row, to time the native callback. */
    public static void deliverPurchases(int times) {
        for (int i = 0; i < times; ++i) {
            didPurchaseProduct("com.vantorel.coins1", "GPA.0000-0000");
        }
    }

    public static native void didPurchaseProduct(String productId, String transactionId);
}
