package karvento.toolchain;

import java.io.BufferedReader;
import java.io.ByteArrayOutputStream;
import java.io.File;
import java.io.InputStreamReader;
import java.io.OutputStream;
import java.io.PrintStream;
import java.io.PrintWriter;
import java.lang.reflect.Constructor;
import java.lang.reflect.InvocationTargetException;
import java.lang.reflect.Method;
import java.net.URL;
import java.net.URLClassLoader;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.List;
import java.util.Map;
import java.util.Properties;

/**
 * The phone build's compiler (ecj) and shrinker (ProGuard), loaded once as
 * libraries and kept warm for the program that started this JVM as its
 * child: starting a JVM and loading either tool costs more than most of the
 * work they do on a game.
 *
 * <pre>
 * java -cp toolchain.jar karvento.toolchain.ToolchainServer ECJ.jar PROGUARD.jar [MORE.jar...]
 * </pre>
 * Once both tools are loaded it prints READY_LINE. Then, on standard input,
 * each request is a line "compile N" or "shrink N" followed by N lines, the
 * tool's arguments as on its command line (UTF-8). Each answer is a line
 * "done EXIT BYTES" followed by BYTES bytes of what the tool printed (UTF-8),
 * EXIT 0 for success as the tool's own program would end. The end of
 * standard input ends the server: it never outlives the program.
 */
public final class ToolchainServer {
    static final String READY_LINE = "karvento-toolchain ready";

    private final Constructor<?> compilerMain;
    private final Method compile;
    private final Class<?> configurationClass;
    private final Constructor<?> parserConstructor;
    private final Method parse;
    private final Method closeParser;
    private final Constructor<?> shrinkerConstructor;
    private final Method execute;

    private ToolchainServer(ClassLoader tools) throws ReflectiveOperationException {
        Class<?> main = Class.forName("org.eclipse.jdt.internal.compiler.batch.Main", true, tools);
        compilerMain = main.getConstructor(PrintWriter.class, PrintWriter.class, boolean.class, Map.class,
                Class.forName("org.eclipse.jdt.core.compiler.CompilationProgress", false, tools));
        compile = main.getMethod("compile", String[].class);
        configurationClass = Class.forName("proguard.Configuration", true, tools);
        Class<?> parser = Class.forName("proguard.ConfigurationParser", true, tools);
        parserConstructor = parser.getConstructor(String[].class, Properties.class);
        parse = parser.getMethod("parse", configurationClass);
        closeParser = parser.getMethod("close");
        Class<?> proguard = Class.forName("proguard.ProGuard", true, tools);
        shrinkerConstructor = proguard.getConstructor(configurationClass);
        execute = proguard.getMethod("execute");
    }

    /** ecj's batch compiler, as its command does it: 0 when it compiled, 1 on errors. */
    private int compile(String[] args, PrintWriter out) throws ReflectiveOperationException {
        Object compiler = compilerMain.newInstance(out, out, false, null, null);
        return Boolean.TRUE.equals(compile.invoke(compiler, (Object) args)) ? 0 : 1;
    }

    /** ProGuard as its own main runs it, without ending the JVM. */
    private int shrink(String[] args, PrintStream out) throws ReflectiveOperationException {
        try {
            Object configuration = configurationClass.getConstructor().newInstance();
            Object parser = parserConstructor.newInstance(args, System.getProperties());
            try {
                parse.invoke(parser, configuration);
            } finally {
                closeParser.invoke(parser);
            }
            execute.invoke(shrinkerConstructor.newInstance(configuration));
            return 0;
        } catch (InvocationTargetException e) {
            Throwable cause = e.getCause();
            out.println("Error: " + (cause.getMessage() != null ? cause.getMessage() : cause.toString()));
            return 1;
        }
    }

    public static void main(String[] args) throws Exception {
        PrintStream answers = new PrintStream(new java.io.FileOutputStream(java.io.FileDescriptor.out), false,
                StandardCharsets.UTF_8);
        List<URL> jars = new ArrayList<URL>();
        for (String jar : args) {
            jars.add(new File(jar).toURI().toURL());
        }
        ToolchainServer server;
        try {
            server = new ToolchainServer(new URLClassLoader(jars.toArray(new URL[0]),
                    ToolchainServer.class.getClassLoader()));
        } catch (ReflectiveOperationException | LinkageError e) {
            System.err.println("The compiler or the shrinker did not load: " + e);
            System.exit(2);
            return;
        }
        answers.println(READY_LINE);
        answers.flush();

        BufferedReader requests = new BufferedReader(new InputStreamReader(System.in, StandardCharsets.UTF_8));
        String line;
        while ((line = requests.readLine()) != null) {
            String[] head = line.split(" ");
            if (head.length != 2) {
                return;
            }
            int count = Integer.parseInt(head[1]);
            String[] toolArgs = new String[count];
            for (int i = 0; i < count; i++) {
                toolArgs[i] = requests.readLine();
                if (toolArgs[i] == null) {
                    return;
                }
            }
            ByteArrayOutputStream printed = new ByteArrayOutputStream();
            PrintStream out = new PrintStream(printed, true, StandardCharsets.UTF_8);
            // The tools print to System.out and System.err too; the answers
            // keep the real standard output to themselves.
            PrintStream oldOut = System.out;
            PrintStream oldErr = System.err;
            System.setOut(out);
            System.setErr(out);
            int exit;
            try {
                if (head[0].equals("compile")) {
                    PrintWriter writer = new PrintWriter(out, true);
                    exit = server.compile(toolArgs, writer);
                    writer.flush();
                } else if (head[0].equals("shrink")) {
                    exit = server.shrink(toolArgs, out);
                } else {
                    out.println("Unknown request " + head[0]);
                    exit = 2;
                }
            } catch (ReflectiveOperationException | RuntimeException | Error e) {
                out.println(e.toString());
                exit = 2;
            } finally {
                System.setOut(oldOut);
                System.setErr(oldErr);
            }
            out.flush();
            byte[] bytes = printed.toByteArray();
            answers.print("done " + exit + " " + bytes.length + "\n");
            answers.write(bytes, 0, bytes.length);
            answers.flush();
        }
    }
}
