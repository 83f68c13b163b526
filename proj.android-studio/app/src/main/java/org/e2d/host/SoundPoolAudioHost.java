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
    private final Map<Integer, MediaPlayer> music = new HashMap<>(); // engine id -> player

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
            for (Effect e : effects.values()) {
                if (e.sample == sample && e.stream == 0 && !e.paused) e.start();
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
            player.setLooping(loop);
            player.setVolume(volume, volume);
            player.setOnCompletionListener(mp -> {
                music.remove(id);
                mp.release();
                NativeBridge.audioFinished(id);
            });
            player.setOnPreparedListener(MediaPlayer::start);
            music.put(id, player);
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
            MediaPlayer player = music.remove(id);
            if (player != null) player.release();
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
            MediaPlayer player = music.get(id);
            if (player != null && player.isPlaying()) player.pause();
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
            MediaPlayer player = music.get(id);
            if (player != null && !player.isPlaying()) player.start();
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
            MediaPlayer player = music.get(id);
            if (player != null) player.setVolume(volume, volume);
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
            for (MediaPlayer player : music.values()) player.release();
            music.clear();
        });
    }

    /** The activity is destroyed: everything goes, the pool too. */
    void release() {
        stopAll();
        main.post(pool::release);
    }
}
