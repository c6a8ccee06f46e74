package javax.microedition.media;

import java.io.ByteArrayInputStream;
import java.util.ArrayList;
import java.util.List;
import javax.sound.midi.MidiSystem;
import javax.sound.midi.Sequence;
import javax.sound.midi.Sequencer;
import javax.sound.sampled.AudioFormat;
import javax.sound.sampled.AudioInputStream;
import javax.sound.sampled.AudioSystem;
import javax.sound.sampled.Clip;
import javax.sound.sampled.LineEvent;

/**
 * A player of one WAV or MIDI sound. Its time is the game's (SoundLog): it
 * ends or loops when the game's time passes its length, whether or not a
 * speaker plays it. With audio on, a Clip or a Sequencer plays it too; any
 * failure of the audio device only makes it silent.
 */
final class SoundPlayer implements Player {
    private final byte[] data;
    private final String type;
    private final boolean midi;
    private final String name;
    private final long durationUs;
    private final List<PlayerListener> listeners = new ArrayList<PlayerListener>();
    private int state = UNREALIZED;
    private int loopCount = 1;
    private int loopsLeft;
    private long mediaTimeUs;
    private long startedAtUs; // the game's time at which media time 0 was or would have been
    private Clip clip;
    private Sequencer sequencer;

    private SoundPlayer(byte[] data, String type, boolean midi, long durationUs) {
        this.data = data;
        this.type = type;
        this.midi = midi;
        this.durationUs = Math.max(durationUs, 1_000);
        this.name = SoundLog.nameOf(data);
    }

    static SoundPlayer create(byte[] data, String type) throws MediaException {
        String t = type == null ? "" : type.toLowerCase();
        try {
            if (t.equals("audio/x-wav") || t.equals("audio/wav") || t.equals("audio/wave")) {
                AudioInputStream in = AudioSystem.getAudioInputStream(new ByteArrayInputStream(data));
                AudioFormat f = in.getFormat();
                if (f.getEncoding() != AudioFormat.Encoding.PCM_SIGNED
                        && f.getEncoding() != AudioFormat.Encoding.PCM_UNSIGNED) {
                    throw new MediaException("WAV не в PCM: " + f.getEncoding());
                }
                long us = (long) (in.getFrameLength() * 1_000_000.0 / f.getFrameRate());
                return new SoundPlayer(data, "audio/x-wav", false, us);
            }
            if (t.equals("audio/midi") || t.equals("audio/mid") || t.equals("audio/x-midi")) {
                Sequence s = MidiSystem.getSequence(new ByteArrayInputStream(data));
                return new SoundPlayer(data, "audio/midi", true, s.getMicrosecondLength());
            }
        } catch (MediaException e) {
            throw e;
        } catch (Exception e) {
            throw new MediaException("Звук не читается как " + type + ": " + e.getMessage());
        }
        throw new MediaException("Тип звука не поддерживается: " + type);
    }

    private void open() {
        if (state == CLOSED) {
            throw new IllegalStateException("closed");
        }
    }

    public synchronized void realize() throws MediaException {
        open();
        if (state == UNREALIZED) {
            state = REALIZED;
        }
    }

    public synchronized void prefetch() throws MediaException {
        realize();
        if (state == REALIZED) {
            state = PREFETCHED;
            if (SoundLog.audioOn()) {
                openAudio();
            }
        }
    }

    public synchronized void start() throws MediaException {
        prefetch();
        if (state == STARTED) {
            return;
        }
        if (mediaTimeUs >= durationUs) {
            mediaTimeUs = 0;
        }
        state = STARTED;
        loopsLeft = loopCount;
        startedAtUs = SoundLog.timeUs() - mediaTimeUs;
        SoundLog.add("start " + name);
        SoundLog.started(this);
        startAudio();
        notifyListeners(PlayerListener.STARTED, Long.valueOf(mediaTimeUs));
    }

    public synchronized void stop() throws MediaException {
        open();
        if (state != STARTED) {
            return;
        }
        mediaTimeUs = Math.min(durationUs, SoundLog.timeUs() - startedAtUs);
        halt();
        SoundLog.add("stop " + name);
        notifyListeners(PlayerListener.STOPPED, Long.valueOf(mediaTimeUs));
    }

    /** Ends or loops the sound where the game's time has passed its end. */
    synchronized void catchUp(long nowUs) {
        while (state == STARTED && nowUs - startedAtUs >= durationUs) {
            if (loopsLeft == -1 || loopsLeft > 1) {
                if (loopsLeft > 1) {
                    loopsLeft--;
                }
                startedAtUs += durationUs;
                SoundLog.add("loop " + name);
            } else {
                mediaTimeUs = durationUs;
                halt();
                SoundLog.add("end " + name);
                notifyListeners(PlayerListener.END_OF_MEDIA, Long.valueOf(durationUs));
            }
        }
    }

    private void halt() {
        state = PREFETCHED;
        SoundLog.stopped(this);
        try {
            if (clip != null) {
                clip.stop();
            }
            if (sequencer != null) {
                sequencer.stop();
            }
        } catch (RuntimeException e) {
            // The device went away: nothing is playing anyway.
        }
    }

    public synchronized void deallocate() {
        open();
        if (state == STARTED) {
            mediaTimeUs = Math.min(durationUs, SoundLog.timeUs() - startedAtUs);
            halt();
        }
        closeAudio();
        if (state == PREFETCHED) {
            state = REALIZED;
        }
    }

    public synchronized void close() {
        if (state == CLOSED) {
            return;
        }
        if (state == STARTED) {
            halt();
        }
        closeAudio();
        state = CLOSED;
        notifyListeners(PlayerListener.CLOSED, null);
    }

    public synchronized long setMediaTime(long now) throws MediaException {
        open();
        if (state == UNREALIZED) {
            throw new IllegalStateException("unrealized");
        }
        long t = Math.max(0, Math.min(now, durationUs));
        mediaTimeUs = t;
        if (state == STARTED) {
            startedAtUs = SoundLog.timeUs() - t;
        }
        try {
            if (clip != null) {
                clip.setMicrosecondPosition(t);
            }
            if (sequencer != null) {
                sequencer.setMicrosecondPosition(t);
            }
        } catch (RuntimeException e) {
            // Silent: the game's time still moved.
        }
        return t;
    }

    public synchronized long getMediaTime() {
        open();
        return state == STARTED ? Math.min(durationUs, SoundLog.timeUs() - startedAtUs) : mediaTimeUs;
    }

    public synchronized int getState() {
        return state;
    }

    public synchronized long getDuration() {
        open();
        return durationUs;
    }

    public synchronized String getContentType() {
        open();
        return type;
    }

    public synchronized void setLoopCount(int count) {
        open();
        if (count == 0 || count < -1) {
            throw new IllegalArgumentException("loop count " + count);
        }
        if (state == STARTED) {
            throw new IllegalStateException("started");
        }
        loopCount = count;
    }

    public synchronized void addPlayerListener(PlayerListener l) {
        open();
        if (l != null && !listeners.contains(l)) {
            listeners.add(l);
        }
    }

    public synchronized void removePlayerListener(PlayerListener l) {
        open();
        listeners.remove(l);
    }

    public Control[] getControls() {
        return new Control[0];
    }

    public Control getControl(String controlType) {
        if (controlType == null) {
            throw new IllegalArgumentException("control type is null");
        }
        return null;
    }

    private void notifyListeners(String event, Object eventData) {
        for (PlayerListener l : new ArrayList<PlayerListener>(listeners)) {
            l.playerUpdate(this, event, eventData);
        }
    }

    // ---- the speakers: every failure leaves the sound silent ----

    private void openAudio() {
        try {
            if (midi) {
                sequencer = MidiSystem.getSequencer();
                sequencer.open();
                sequencer.setSequence(new ByteArrayInputStream(data));
            } else {
                clip = AudioSystem.getClip();
                clip.open(AudioSystem.getAudioInputStream(new ByteArrayInputStream(data)));
            }
        } catch (Exception | LinkageError e) {
            closeAudio();
        }
    }

    private void startAudio() {
        if (clip == null && sequencer == null && SoundLog.audioOn()) {
            openAudio();
        }
        try {
            // The player's own count comes from loopsLeft as the game's time
            // runs; the device is told the same so that it sounds alike.
            if (clip != null) {
                clip.setMicrosecondPosition(mediaTimeUs);
                if (loopCount == 1) {
                    clip.start();
                } else {
                    clip.loop(loopCount == -1 ? Clip.LOOP_CONTINUOUSLY : loopCount - 1);
                }
            }
            if (sequencer != null) {
                sequencer.setMicrosecondPosition(mediaTimeUs);
                sequencer.setLoopCount(loopCount == -1 ? Sequencer.LOOP_CONTINUOUSLY : loopCount - 1);
                sequencer.start();
            }
        } catch (RuntimeException e) {
            closeAudio();
        }
    }

    private void closeAudio() {
        try {
            if (clip != null) {
                clip.close();
            }
            if (sequencer != null) {
                sequencer.close();
            }
        } catch (RuntimeException e) {
            // Closed as far as it goes.
        }
        clip = null;
        sequencer = null;
    }

    /** A sine tone on the default line, on its own clip that closes when done. */
    static void playToneAloud(int note, int ms, int volume) {
        try {
            float rate = 16000f;
            int frames = (int) (rate * ms / 1000);
            byte[] pcm = new byte[frames * 2];
            double freq = 440.0 * Math.pow(2.0, (note - 69) / 12.0);
            double amplitude = 32767 * 0.6 * volume / 100.0;
            for (int i = 0; i < frames; i++) {
                double fade = Math.min(1.0, Math.min(i, frames - i) / (rate * 0.005));
                int v = (int) (Math.sin(2 * Math.PI * freq * i / rate) * amplitude * fade);
                pcm[2 * i] = (byte) v;
                pcm[2 * i + 1] = (byte) (v >> 8);
            }
            AudioFormat format = new AudioFormat(rate, 16, 1, true, false);
            final Clip clip = AudioSystem.getClip();
            clip.open(format, pcm, 0, pcm.length);
            clip.addLineListener(e -> {
                if (e.getType() == LineEvent.Type.STOP) {
                    clip.close();
                }
            });
            clip.start();
        } catch (Exception | LinkageError e) {
            // No audio device: the tone is only recorded.
        }
    }
}
