package org.e2d.host;

/** Opens web addresses in the browser; the engine passes http and https addresses only. */
public interface LinkHost {
    /** False when the address is refused. Called on the GL thread. */
    boolean openLink(String url);
}
