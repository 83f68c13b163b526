package org.e2d.hosttest;

/** Stands for android.content.res.AssetManager: the asset-manager double reads this folder. */
final class FakeAssetManager {
    final String root;

    FakeAssetManager(String root) {
        this.root = root;
    }
}
