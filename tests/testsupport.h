#pragma once

#include <QString>
#include <QTemporaryDir>

// A temporary directory that a test uses as the program directory.
class TestDirectory {
public:
    TestDirectory();
    QString path() const { return dir_.path(); }
    QString file(const QString& name) const { return dir_.filePath(name); }
    void write(const QString& name, const QByteArray& contents) const;
    QByteArray read(const QString& name) const;

private:
    QTemporaryDir dir_;
};
