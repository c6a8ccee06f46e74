package javax.microedition.media;

import java.io.IOException;
import java.io.InputStream;

/**
 * Makes players of WAV and MIDI sounds and plays tones. What a phone refuses
 * (a sound that is not PCM WAV or a standard MIDI file, another content type)
 * is refused here too with a MediaException, so the preview fails where the
 * phone would.
 */
public final class Manager {
    public static final String TONE_DEVICE_LOCATOR = "device://tone";

    private Manager() {
    }

    public static String[] getSupportedContentTypes(String protocol) {
        return new String[] {"audio/x-wav", "audio/midi"};
    }

    public static String[] getSupportedProtocols(String contentType) {
        return new String[0];
    }

    public static Player createPlayer(String locator) throws IOException, MediaException {
        if (locator == null) {
            throw new IllegalArgumentException("locator is null");
        }
        throw new MediaException("Не поддерживается: " + locator);
    }

    public static Player createPlayer(InputStream stream, String type) throws IOException, MediaException {
        if (stream == null) {
            throw new IllegalArgumentException("stream is null");
        }
        return SoundPlayer.create(stream.readAllBytes(), type);
    }

    public static void playTone(int note, int duration, int volume) throws MediaException {
        if (note < 0 || note > 127 || duration <= 0) {
            throw new IllegalArgumentException("tone " + note + " of " + duration + " ms");
        }
        SoundLog.tone(note, duration, Math.max(0, Math.min(100, volume)));
    }
}
