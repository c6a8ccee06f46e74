package javax.microedition.media;

import java.nio.charset.StandardCharsets;
import java.security.MessageDigest;
import java.security.NoSuchAlgorithmException;
import java.util.ArrayList;
import java.util.Base64;
import java.util.HashMap;
import java.util.List;
import java.util.Map;

/**
 * Where the sound of a game goes on the desktop: out of the speakers (the
 * preview window turns that on; without an audio device the game stays
 * silent) and into a record for tests, a line per start, stop, loop, end of
 * media and tone with the tick it happened at. The headless runner keeps the
 * game's time: it names the tick before each step, and a sound that plays
 * past its length ends or loops at the tick its time runs out. Not part of
 * the phone's API: only the runner and the preview window call it.
 */
public final class SoundLog {
    private static final long TICK_US = 10_000;
    private static boolean recording;
    private static boolean audio;
    private static int tick;
    private static final List<String> lines = new ArrayList<String>();
    private static final Map<String, String> names = new HashMap<String, String>();
    private static final List<SoundPlayer> playing = new ArrayList<SoundPlayer>();

    private SoundLog() {
    }

    /** Records every sound from now on (the headless runner). */
    public static synchronized void record(boolean on) {
        recording = on;
    }

    /** Plays sounds through Java Sound (the preview window). */
    public static synchronized void audio(boolean on) {
        audio = on;
    }

    static synchronized boolean audioOn() {
        return audio;
    }

    /** Names the sound with these bytes in the record ("coin.wav"); an unnamed one is "sound". */
    public static synchronized void name(byte[] data, String name) {
        names.put(key(data), name);
    }

    /** The game's time is now tick: sounds that ran out since end or loop now. */
    public static void setTick(int now) {
        List<SoundPlayer> running;
        long us;
        synchronized (SoundLog.class) {
            tick = now;
            us = timeUs();
            running = new ArrayList<SoundPlayer>(playing);
        }
        // Outside the log's lock: a player takes its own lock, then the log's.
        for (SoundPlayer p : running) {
            p.catchUp(us);
        }
    }

    /** Stops every sound that plays (a restarted or closed game leaves none behind). */
    public static void silenceAll() {
        List<SoundPlayer> running;
        synchronized (SoundLog.class) {
            running = new ArrayList<SoundPlayer>(playing);
        }
        for (SoundPlayer p : running) {
            p.close();
        }
    }

    /** The record so far, one line each: "sound TICK start coin.wav", "sound TICK tone 60 200 80". */
    public static synchronized List<String> lines() {
        return new ArrayList<String>(lines);
    }

    static synchronized long timeUs() {
        return tick * TICK_US;
    }

    static synchronized void add(String what) {
        if (recording) {
            lines.add("sound " + tick + " " + what);
        }
    }

    static synchronized String nameOf(byte[] data) {
        String name = names.get(key(data));
        return name == null ? "sound" : name;
    }

    static synchronized void started(SoundPlayer p) {
        if (!playing.contains(p)) {
            playing.add(p);
        }
    }

    static synchronized void stopped(SoundPlayer p) {
        playing.remove(p);
    }

    static void tone(int note, int ms, int volume) {
        add("tone " + note + " " + ms + " " + volume);
        if (audioOn()) {
            SoundPlayer.playToneAloud(note, ms, volume);
        }
    }

    private static String key(byte[] data) {
        try {
            MessageDigest digest = MessageDigest.getInstance("SHA-256");
            return Base64.getEncoder().encodeToString(digest.digest(data));
        } catch (NoSuchAlgorithmException e) {
            return new String(data, StandardCharsets.ISO_8859_1);
        }
    }
}
