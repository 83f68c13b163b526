package org.e2d.host;

import android.content.res.AssetFileDescriptor;
import android.content.res.AssetManager;
import android.media.AudioAttributes;
import android.media.MediaPlayer;
import android.media.SoundPool;
import android.os.Handler;
import android.os.Looper;
import android.os.SystemClock;
import android.util.Log;

import java.io.IOException;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.Map;

/**
 * Effects on a SoundPool, music on MediaPlayers. The engine calls on the GL thread; every call is
 * moved to the main thread, where all of this class's state lives. SoundPool reports no end of a
 * sound, so an effect's end is timed from the length the engine gives, paused with the effect.
 */
final class SoundPoolAudioHost implements AudioHost {
    private static final String TAG = "audio";
    private static final int MAX_STREAMS = 12;

    private final AssetManager assets;
    private final Handler main = new Handler(Looper.getMainLooper());
    private final SoundPool pool;
    private final Map<String, Integer> samples = new HashMap<>();   // path -> sample id
    private final Map<Integer, Boolean> loaded = new HashMap<>();   // sample id -> ready
    private final Map<Integer, Effect> effects = new HashMap<>();   // engine id -> effect
    private final Map<Integer, Music> music = new HashMap<>();      // engine id -> player

    /** A MediaPlayer and whether it may play once prepared. */
    private static final class Music {
        final MediaPlayer player;
        boolean prepared;
        boolean paused;

        Music(MediaPlayer player) {
            this.player = player;
        }
    }

    private final class Effect {
        final int id;
        final int sample;
        final boolean loop;
        float volume;
        int stream;              // 0 until the sample is loaded and playing
        long remainingMillis;
        long startedAt;
        boolean paused;
        final Runnable finish = new Runnable() {
            @Override
            public void run() {
                effects.remove(Effect.this.id);
                NativeBridge.audioFinished(Effect.this.id);
            }
        };

        Effect(int id, int sample, boolean loop, float volume, int durationMillis) {
            this.id = id;
            this.sample = sample;
            this.loop = loop;
            this.volume = volume;
            this.remainingMillis = durationMillis;
        }

        void start() {
            stream = pool.play(sample, volume, volume, 1, loop ? -1 : 0, 1f);
            startedAt = SystemClock.uptimeMillis();
            if (!loop) main.postDelayed(finish, remainingMillis);
        }
    }

    SoundPoolAudioHost(AssetManager assets) {
        this.assets = assets;
        pool = new SoundPool.Builder()
                .setMaxStreams(MAX_STREAMS)
                .setAudioAttributes(new AudioAttributes.Builder()
                        .setUsage(AudioAttributes.USAGE_GAME)
                        .setContentType(AudioAttributes.CONTENT_TYPE_SONIFICATION)
                        .build())
                .build();
        pool.setOnLoadCompleteListener((soundPool, sample, status) -> {
            loaded.put(sample, status == 0);
            for (Effect e : new ArrayList<>(effects.values())) {
                if (e.sample != sample || e.stream != 0) continue;
                if (status != 0) {
                    // A sound that cannot be decoded ends at once, so the game does not wait for it.
                    Log.w(TAG, "cannot decode sample " + sample);
                    effects.remove(e.id);
                    NativeBridge.audioFinished(e.id);
                } else if (!e.paused) {
                    e.start();
                }
            }
        });
    }

    @Override
    public void playEffect(int id, String path, boolean loop, float volume, int durationMillis) {
        main.post(() -> {
            Integer sample = samples.get(path);
            if (sample == null) {
                try (AssetFileDescriptor fd = assets.openFd(path)) {
                    sample = pool.load(fd, 1);
                } catch (IOException e) {
                    Log.w(TAG, "cannot open " + path);
                    NativeBridge.audioFinished(id);
                    return;
                }
                samples.put(path, sample);
            }
            Effect effect = new Effect(id, sample, loop, volume, durationMillis);
            effects.put(id, effect);
            if (Boolean.TRUE.equals(loaded.get(sample))) effect.start();
        });
    }

    @Override
    public void playMusic(int id, String path, boolean loop, float volume) {
        main.post(() -> {
            MediaPlayer player = new MediaPlayer();
            try (AssetFileDescriptor fd = assets.openFd(path)) {
                player.setDataSource(fd.getFileDescriptor(), fd.getStartOffset(), fd.getLength());
            } catch (IOException e) {
                Log.w(TAG, "cannot open " + path);
                player.release();
                NativeBridge.audioFinished(id);
                return;
            }
            final Music m = new Music(player);
            player.setLooping(loop);
            player.setVolume(volume, volume);
            player.setOnCompletionListener(mp -> {
                music.remove(id);
                mp.release();
                NativeBridge.audioFinished(id);
            });
            player.setOnErrorListener((mp, what, extra) -> {
                Log.w(TAG, "cannot play " + path + " (" + what + ")");
                music.remove(id);
                mp.release();
                NativeBridge.audioFinished(id);
                return true;
            });
            player.setOnPreparedListener(mp -> {
                m.prepared = true;
                if (!m.paused) mp.start();
            });
            music.put(id, m);
            player.prepareAsync();
        });
    }

    @Override
    public void stop(int id) {
        main.post(() -> {
            Effect effect = effects.remove(id);
            if (effect != null) {
                main.removeCallbacks(effect.finish);
                if (effect.stream != 0) pool.stop(effect.stream);
            }
            Music m = music.remove(id);
            if (m != null) m.player.release();
        });
    }

    @Override
    public void pause(int id) {
        main.post(() -> {
            Effect effect = effects.get(id);
            if (effect != null && !effect.paused) {
                effect.paused = true;
                if (effect.stream != 0) {
                    pool.pause(effect.stream);
                    main.removeCallbacks(effect.finish);
                    effect.remainingMillis -= SystemClock.uptimeMillis() - effect.startedAt;
                }
            }
            Music m = music.get(id);
            if (m != null && !m.paused) {
                m.paused = true;
                if (m.prepared) m.player.pause();
            }
        });
    }

    @Override
    public void resume(int id) {
        main.post(() -> {
            Effect effect = effects.get(id);
            if (effect != null && effect.paused) {
                effect.paused = false;
                if (effect.stream != 0) {
                    pool.resume(effect.stream);
                    effect.startedAt = SystemClock.uptimeMillis();
                    if (!effect.loop) main.postDelayed(effect.finish, Math.max(0, effect.remainingMillis));
                } else if (Boolean.TRUE.equals(loaded.get(effect.sample))) {
                    effect.start();
                }
            }
            Music m = music.get(id);
            if (m != null && m.paused) {
                m.paused = false;
                if (m.prepared) m.player.start();
            }
        });
    }

    @Override
    public void setVolume(int id, float volume) {
        main.post(() -> {
            Effect effect = effects.get(id);
            if (effect != null) {
                effect.volume = volume;
                if (effect.stream != 0) pool.setVolume(effect.stream, volume, volume);
            }
            Music m = music.get(id);
            if (m != null) m.player.setVolume(volume, volume);
        });
    }

    @Override
    public void stopAll() {
        main.post(() -> {
            for (Effect effect : effects.values()) {
                main.removeCallbacks(effect.finish);
                if (effect.stream != 0) pool.stop(effect.stream);
            }
            effects.clear();
            for (Music m : music.values()) m.player.release();
            music.clear();
        });
    }

    /** The activity is destroyed: everything goes, the pool too. */
    void release() {
        stopAll();
        main.post(pool::release);
    }
}
