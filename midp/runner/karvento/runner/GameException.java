package karvento.runner;

/** A game that cannot be loaded or run, with a message for the user. */
class GameException extends Exception {
    private static final long serialVersionUID = 1L;

    GameException(String message) {
        super(message);
    }
}
