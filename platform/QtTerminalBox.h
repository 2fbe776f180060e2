// The serial windows' byte boxes: multi-line, scrolled, not typed into, in the bold 9-point terminal font.
#pragma once

#include <QFont>
#include <QFontDatabase>
#include <QPlainTextEdit>

inline QPlainTextEdit* TerminalBufferBox() {
  auto* box = new QPlainTextEdit;
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setPointSize(9);
  font.setBold(true);
  box->setFont(font);
  box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  box->setReadOnly(true);
  box->setUndoRedoEnabled(false);   // only the program writes it, often
  box->setFixedHeight(box->fontMetrics().lineSpacing() * 6 + 12);
  return box;
}
