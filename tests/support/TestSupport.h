#pragma once

#include "app/Shell.h"

#include <QByteArray>
#include <QStringList>
#include <QTemporaryDir>

// A throw-away program directory, system directory and version store.
struct Sandbox {
    QTemporaryDir root;

    QString programDir() const { return root.path() + QStringLiteral("/home/quillbox/"); }
    QString systemDir() const { return root.path() + QStringLiteral("/config"); }
    QString dataDir() const { return root.path() + QStringLiteral("/data"); }
    QString path(const QString& relative) const { return root.path() + u'/' + relative; }

    // A minimal default data directory with a skin.
    void writeDefaultData() const;
    StartEnvironment environment() const;
};

void writeBytes(const QString& path, const QByteArray& bytes);
QByteArray readBytes(const QString& path);
QStringList readLines(const QString& path);  // split on CR LF

// The text editor as a plain string, for logic tests.
class FakeTextEditor : public TextEditorPort {
public:
    void setDocumentText(const QString& text, LineEnd ends) override {
        contents = text;
        lineEnd = ends;
    }
    void setDocumentUtf8(const QByteArray& utf8, LineEnd ends) override {
        setDocumentText(QString::fromUtf8(utf8), ends);
    }
    QString documentText() const override { return contents; }
    QByteArray documentUtf8() const override { return contents.toUtf8(); }
    int lineCount() const override { return int(contents.count(u'\n')) + 1; }
    // A large text is built apart as the control builds it, and shown in one step.
    struct Loader : TextLoader {
        QByteArray bytes;
        bool add(QByteArrayView utf8) override {
            bytes.append(utf8);
            return true;
        }
    };
    std::unique_ptr<TextLoader> createLoader(qint64) override { return std::make_unique<Loader>(); }
    void showLoaded(std::unique_ptr<TextLoader> loader, LineEnd ends) override {
        setDocumentUtf8(static_cast<Loader&>(*loader).bytes, ends);
        ++loadedTexts;
    }

    QString contents;
    LineEnd lineEnd = LineEnd::Lf;
    int loadedTexts = 0;
};

// A shell started on a sandbox with the default data, its text editor a string.
struct StartedShell {
    Sandbox box;
    FakeTextEditor editor;
    Shell shell;

    StartedShell() {
        box.writeDefaultData();
        shell.text.setEditor(&editor);
        shell.setProcessStarter([](const QString&, const QStringList&, const QString&) {});
        shell.start({}, box.environment());
    }
    // Writes a file under the sandbox's docs/ and returns its path.
    QString file(const QString& name, const QByteArray& bytes) const {
        const QString p = box.path(QStringLiteral("docs/") + name);
        writeBytes(p, bytes);
        return p;
    }
};
