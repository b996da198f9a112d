#pragma once

class QWidget;

// The answer to "Сохранить изменения?".
enum class SaveAnswer { Save, Discard, Cancel };

// Asks before unsaved changes would be lost: "Да" saves, "Нет" drops them,
// "Отмена" (also Esc and the close box) keeps everything as it is.
SaveAnswer askSaveChanges(QWidget *parent);
