/*
 * Reads the themes on a worker thread that leaves its result in m_themes or m_error; the finished
 * handler, run on this object's thread, reports it or begins again.
 */
#include "themes/ThemeListRead.h"

#include "data/Error.h"
#include "themes/ThemeDesk.h"

#include <QThread>

ThemeListRead::ThemeListRead(const ThemeDesk &desk, QObject *parent) : QObject(parent), m_desk(desk) {}

ThemeListRead::~ThemeListRead()
{
    if (!m_thread)
        return;
    // A QThread must not be deleted while it runs.
    m_thread->wait();
    delete m_thread;
}

void ThemeListRead::start()
{
    if (m_thread) {
        m_again = true;
        return;
    }
    begin();
}

void ThemeListRead::begin()
{
    m_again = false;
    m_themes.clear();
    m_error.clear();
    // The desk opens a connection of the read's own; the read touches nothing else of it.
    m_thread = QThread::create([this] {
        try {
            m_themes = m_desk.themes();
        } catch (const Error &e) {
            m_error = e.message();
        }
    });
    connect(m_thread, &QThread::finished, this, [this] {
        delete m_thread;
        m_thread = nullptr;
        // A start() came meanwhile, so this result is dropped untold and begin() clears it.
        if (m_again) {
            begin();
            return;
        }
        if (m_error.isEmpty())
            emit read(std::exchange(m_themes, {}));
        else
            emit failed(m_error);
    });
    m_thread->start();
}
