package com.vantorel.slot.slotmachines;

import java.lang.ref.WeakReference;
import java.lang.reflect.InvocationTargetException;
import java.lang.reflect.Method;
import java.lang.reflect.Modifier;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.HashSet;
import java.util.List;
import java.util.Map;
import java.util.Set;

/**
 * What the two host doubles share: the log of every call the game made, the answers the test
 * set, and a way to play the shell's callbacks into the game's natives.
 *
 * The class, name and descriptor of a call are read from the stack, so they are those of the
 * Java method the VM actually ran, not a copy of what the game meant to call.
 */
public final class HostCallLog {
    private HostCallLog() {}

    private static final StackWalker WALKER = StackWalker.getInstance(StackWalker.Option.RETAIN_CLASS_REFERENCE);

    private static final List<Object[]> calls = new ArrayList<>();
    private static final Map<String, Object> answers = new HashMap<>();
    private static final Set<String> failing = new HashSet<>();
    // The string and array objects the game passed in its last call, held weakly: once the call
    // is over nothing on the game's side may keep them alive.
    private static final List<WeakReference<Object>> lastArguments = new ArrayList<>();

    /** Records the calling method and its arguments; answers what the test set for its name. */
    static Object record(Object... args) {
        StackWalker.StackFrame caller = WALKER.walk(
                frames -> frames.filter(f -> f.getDeclaringClass() != HostCallLog.class).findFirst()).orElseThrow();
        lastArguments.clear();
        Object[] copies = new Object[args.length];
        for (int i = 0; i < args.length; ++i) {
            copies[i] = copyOf(args[i]);
        }
        calls.add(new Object[] {
            caller.getClassName().replace('.', '/'), caller.getMethodName(), caller.getDescriptor(), copies});
        if (failing.contains(caller.getMethodName())) {
            throw new IllegalStateException("host double told to fail in " + caller.getMethodName());
        }
        return answers.get(caller.getMethodName());
    }

    static boolean recordBool(Object... args) {
        return Boolean.TRUE.equals(record(args));
    }

    static String recordText(Object... args) {
        return (String) record(args);
    }

    // A copy that does not keep the game's own objects reachable.
    private static Object copyOf(Object arg) {
        if (arg instanceof String) {
            lastArguments.add(new WeakReference<>(arg));
            return new String((String) arg);
        }
        if (arg instanceof String[]) {
            String[] texts = (String[]) arg;
            lastArguments.add(new WeakReference<>(arg));
            String[] copy = new String[texts.length];
            for (int i = 0; i < texts.length; ++i) {
                copy[i] = (String) copyOf(texts[i]);
            }
            return copy;
        }
        return arg;
    }

    // For the test.

    public static int callCount() {
        return calls.size();
    }

    /** {class in JNI form, method name, descriptor, arguments (String, String[], Boolean or null)}. */
    public static Object[] call(int index) {
        return calls.get(index);
    }

    /** Forgets the calls made so far; answers and failures stay. */
    public static void clearCalls() {
        calls.clear();
        lastArguments.clear();
    }

    /** Forgets the calls, the answers and the failures. */
    public static void reset() {
        calls.clear();
        answers.clear();
        failing.clear();
        lastArguments.clear();
    }

    /** What the method of this name answers from now on (a Boolean or a String; null for none). */
    public static void answer(String method, Object value) {
        answers.put(method, value);
    }

    /** The method of this name throws from now on, after recording the call. */
    public static void fail(String method) {
        failing.add(method);
    }

    /** Whether the strings and arrays of the last call have become unreachable. */
    public static boolean lastArgumentsCollected() {
        for (int attempt = 0; attempt < 5; ++attempt) {
            System.gc();
            if (lastArguments.stream().allMatch(ref -> ref.get() == null)) {
                return true;
            }
        }
        return false;
    }

    /**
     * Plays one of the shell's callbacks: calls the native method of that name and arity on the
     * class, as the shell's own code would, and gives its answer (boxed; null for void).
     */
    public static Object play(String className, String name, Object[] args) throws Throwable {
        Class<?> host = Class.forName(className.replace('/', '.'));
        for (Method m : host.getDeclaredMethods()) {
            if (m.getName().equals(name) && Modifier.isNative(m.getModifiers())
                    && m.getParameterCount() == args.length) {
                try {
                    return m.invoke(null, args);
                } catch (InvocationTargetException e) {
                    throw e.getCause();
                }
            }
        }
        throw new NoSuchMethodException(className + "." + name + " with " + args.length + " arguments");
    }
}
