#pragma once

#include "core/ServiceUrls.h"

#include <QWidget>

#include <optional>

class QComboBox;
class QTableWidget;

// The search engines of the settings: a table of names and address templates
// to add to, edit and remove from, and the choice of the default, the
// Lumbrook service first.
class EngineTable : public QWidget
{
    Q_OBJECT
public:
    explicit EngineTable(const SearchServiceUrls &urls, QWidget *parent = nullptr);

    QList<SearchEngine> engines() const;
    QString defaultName() const;
    // What is wrong with the table, the first row that is wrong focused; none
    // when it can be stored. A browser's "%s" counts as "{searchTerms}".
    std::optional<QString> problem();

    void addEngine(const SearchEngine &engine);

private:
    void fillDefaults();

    QTableWidget *m_table;
    QComboBox *m_default;
};
