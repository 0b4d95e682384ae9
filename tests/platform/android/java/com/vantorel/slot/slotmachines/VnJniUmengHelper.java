package com.vantorel.slot.slotmachines;

/**
 * Test double of the shell's analytics class: the three forms of "event" record themselves;
 * the natives are the constant names the analytics service asks the game for.
 */
public final class VnJniUmengHelper {
    private VnJniUmengHelper() {}

    public static void event(String name) { HostCallLog.record(name); }
    public static void event(String name, String label) { HostCallLog.record(name, label); }
    public static void event(String name, String[] keys, String[] values) { HostCallLog.record(name, keys, values); }

    public static native String getLevelEventName();
    public static native String getLevelStarEventKey();
    public static native String getLevelFailedKey();
    public static native String getPayEventName();
    public static native String getPayCoinsEventKey();
    public static native String getPayItemsEventKey();
    public static native String getPropEventName();
    public static native String getPropBuyEventKey();
    public static native String getPropUseEventKey();
    public static native String getBonusEventName();
    public static native String getBonusCoinsEventKey();
    public static native String getBonusItemsEventKey();
}
