package com.ninefold;

/**
 * The way back from the native plugin to the game. The plugin calls SendMessage with the name of one of
 * the game's objects ("PlatformManager", "AdManager"), the name of the callback and its one text argument;
 * the game takes the message on its own thread in its next frame. Callable from any thread.
 */
public final class PluginCallbacks {
    private PluginCallbacks() {}

    public static native void SendMessage(String objectName, String method, String argument);
}
