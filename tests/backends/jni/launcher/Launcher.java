import java.net.URL;
import java.net.URLClassLoader;
import java.nio.file.Path;

/**
 * Runs the bridge test the way a phone runs the game: the app's classes live in a class loader of
 * their own that the system class loader cannot see, and that loader is the context loader of the
 * thread that loads the native library.
 * Arguments: the folder of the app's compiled classes, the path of the native test library.
 */
public final class Launcher {
    public static void main(String[] args) throws Exception {
        URL classes = Path.of(args[0]).toUri().toURL();
        URLClassLoader appLoader = new URLClassLoader(new URL[] {classes}, ClassLoader.getPlatformClassLoader());
        Thread.currentThread().setContextClassLoader(appLoader);
        Class<?> test = Class.forName("com.tq4.zenlark.BridgeTest", true, appLoader);
        test.getMethod("main", String[].class).invoke(null, (Object) new String[] {args[1]});
    }
}
