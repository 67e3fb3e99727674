package test;

/** Loads the game as the app would, and notes the calls that arrive. */
public class Journal {
    private static final StringBuilder notes = new StringBuilder();

    public static void note(String what) {
        notes.append(what).append(';');
    }

    static String take() {
        String all = notes.toString();
        notes.setLength(0);
        return all;
    }

    static void load(String library) {
        System.load(library);
    }
}
