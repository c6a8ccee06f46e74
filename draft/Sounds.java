// Sound of the game. The converter copies this file into src only when some
// level plays a sound. Each sound gets one player, made when the first level
// that uses it starts; a phone that refuses a format, lacks a sound file or
// has no audio at all leaves the game silent, never stopped.
import java.io.InputStream;
import javax.microedition.media.Manager;
import javax.microedition.media.Player;

final class Sounds {
    private static final Sounds self = new Sounds();
    private static String[] names = new String[0];
    private static Player[] players = new Player[0];
    // The music playing now, looping, and its file; null when none.
    private static Player music;
    private static String musicName;
    // False turns every sound off (the title menu's switch).
    static boolean on = true;

    private Sounds() {
    }

    // Called at the first step of a level with the sounds its events name:
    // players of sounds it does not use are closed, except the music, which
    // plays on until an event changes it.
    static void level(String[] files) {
        String[] newNames = new String[files.length];
        Player[] newPlayers = new Player[files.length];
        for (int i = 0; i < files.length; i++) {
            newNames[i] = files[i];
            int old = indexOf(files[i]);
            if (old >= 0) {
                newPlayers[i] = players[old];
                players[old] = null;
            } else {
                newPlayers[i] = create(files[i]);
            }
        }
        for (int i = 0; i < players.length; i++) {
            if (players[i] != null && players[i] != music) {
                close(players[i]);
            }
        }
        names = newNames;
        players = newPlayers;
    }

    static void play(String file) {
        Player p = player(file);
        if (p == null || !on) {
            return;
        }
        try {
            p.stop();
            p.setMediaTime(0);
            p.start();
        } catch (Throwable e) {
            // A phone that cannot play it now: the game goes on.
        }
    }

    static void music(String file) {
        if (file.equals(musicName) && music != null) {
            return;
        }
        stopMusic();
        Player p = player(file);
        if (p == null) {
            return;
        }
        music = p;
        musicName = file;
        if (!on) {
            return;
        }
        try {
            p.setLoopCount(-1);
            p.setMediaTime(0);
            p.start();
        } catch (Throwable e) {
            // Silent music rather than no game.
        }
    }

    static void stopMusic() {
        if (music != null) {
            stop(music);
        }
        music = null;
        musicName = null;
    }

    static void tone(int note, int ms, int volume) {
        if (!on) {
            return;
        }
        try {
            Manager.playTone(note, ms, volume);
        } catch (Throwable e) {
            // No tone generator: silence.
        }
    }

    // The shell's pause and end screens hold the sound: what plays stops,
    // and the music goes on from where it was when the play does.
    static void hold(boolean held) {
        if (held) {
            for (int i = 0; i < players.length; i++) {
                if (players[i] != null) {
                    stop(players[i]);
                }
            }
            return;
        }
        if (on && music != null) {
            try {
                music.start();
            } catch (Throwable e) {
                // Silent music rather than no game.
            }
        }
    }

    // True while some sound or the music plays; false with the sound off
    // or when the phone could not play it.
    static boolean playing() {
        if (!on) {
            return false;
        }
        for (int i = 0; i < players.length; i++) {
            if (started(players[i])) {
                return true;
            }
        }
        return started(music);
    }

    private static boolean started(Player p) {
        try {
            return p != null && p.getState() == Player.STARTED;
        } catch (Throwable e) {
            return false;
        }
    }

    static void silence() {
        for (int i = 0; i < players.length; i++) {
            if (players[i] != null) {
                stop(players[i]);
            }
        }
        stopMusic();
    }

    private static int indexOf(String file) {
        for (int i = 0; i < names.length; i++) {
            if (names[i].equals(file)) {
                return i;
            }
        }
        return -1;
    }

    // The sound's player; one a level did not name is made now.
    private static Player player(String file) {
        int i = indexOf(file);
        if (i >= 0) {
            return players[i];
        }
        String[] moreNames = new String[names.length + 1];
        Player[] morePlayers = new Player[players.length + 1];
        System.arraycopy(names, 0, moreNames, 0, names.length);
        System.arraycopy(players, 0, morePlayers, 0, players.length);
        moreNames[names.length] = file;
        morePlayers[players.length] = create(file);
        names = moreNames;
        players = morePlayers;
        return morePlayers[players.length - 1];
    }

    private static Player create(String file) {
        try {
            InputStream in = self.getClass().getResourceAsStream("/" + file);
            if (in == null) {
                return null;
            }
            String type = file.endsWith(".mid") ? "audio/midi" : "audio/x-wav";
            Player p = Manager.createPlayer(in, type);
            p.realize();
            p.prefetch();
            return p;
        } catch (Throwable e) {
            return null;
        }
    }

    private static void stop(Player p) {
        try {
            p.stop();
        } catch (Throwable e) {
            // Already stopped or closed.
        }
    }

    private static void close(Player p) {
        try {
            p.close();
        } catch (Throwable e) {
            // Nothing left to free.
        }
    }
}
