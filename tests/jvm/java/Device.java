package com.tolmiworks.wrapper;

import test.Journal;

class VombaraWrapper {
    static int getDeviceCapabilityCode() { return 1; }
    static String getPackageName() { return "com.example.fair"; }
    static boolean isTablet() { return true; }
    static float getAvailableMemory() { return 1.5f; }
    static String getCountry() { return null; }
    static String getStringFromURL(String address) { return address + " has " + address.length(); }
    static void showToast(String message, int duration) { Journal.note("toast " + message + " " + duration); }
    static void copyFileToSD(String path, String name) { Journal.note("copy " + path + " " + name); }

    static boolean hasInternetAccess() { throw new IllegalStateException(); }
    /** Not the result that the game asks for. */
    static long getVersionSDK() { return 33; }
}
