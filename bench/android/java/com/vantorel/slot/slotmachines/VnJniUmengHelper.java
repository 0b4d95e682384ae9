package com.vantorel.slot.slotmachines;

/** An analytics class that does nothing, for the benchmark. */
public final class VnJniUmengHelper {
    private VnJniUmengHelper() {}

    private static int seen;

    public static void event(String name, String[] keys, String[] values) { seen += keys.length; }
}
