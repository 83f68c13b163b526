package org.e2d.host;

import android.app.Activity;
import android.app.AlertDialog;

/** Message boxes as AlertDialogs with one OK button; closing one in any way answers it. */
final class AlertDialogHost implements DialogHost {
    private final Activity activity;

    AlertDialogHost(Activity activity) {
        this.activity = activity;
    }

    @Override
    public void showDialog(int id, String title, String text) {
        activity.runOnUiThread(() -> {
            if (activity.isFinishing()) {
                NativeBridge.dialogAnswered(id);
                return;
            }
            new AlertDialog.Builder(activity)
                    .setTitle(title)
                    .setMessage(text)
                    .setPositiveButton(android.R.string.ok, null)
                    .setOnDismissListener(dialog -> NativeBridge.dialogAnswered(id))
                    .show();
        });
    }
}
