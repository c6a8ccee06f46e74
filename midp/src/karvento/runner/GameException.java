package karvento.runner;

/** A game that cannot be loaded or run, with a message for the user. */
final class GameException extends Exception {
    GameException(String message) {
        super(message);
    }
}
