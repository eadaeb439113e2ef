// The in-memory table a select of the installed-products database is read
// into: column names fixed at construction and any number of records, each
// one text per column. An empty text stands for NULL. Used by value by the one
// query that created it; not thread-safe.
#pragma once

#include <map>
#include <string>
#include <vector>

class ResultSet {
 public:
  using Record = std::vector<std::string>;

  // Copies the names; no rows. Names are compared exactly; with duplicate
  // names the first one counts.
  explicit ResultSet(const std::vector<std::string>& columnNames = {});
  // The names as C texts, ended by a null pointer; a null first name gives a
  // set without columns.
  ResultSet(const char* firstName, ...);

  // The index of the first column with exactly that name, or -1.
  int getColumnIndex(const std::string& name) const;
  // `out` becomes a copy of the names. Always true.
  bool getColumnNames(std::vector<std::string>& out) const;
  int getNumberOfRows() const { return numberOfRows; }
  int getNumberOfColumns() const { return numberOfColumns; }

  // False, `out` unchanged, unless the row and column are in range.
  bool getValueAtRowAndColumn(int row, int column, std::string& out) const;
  bool getValueForKeyAtRow(const std::string& name, int row, std::string& out) const;
  // False for a row out of range; else `out` becomes a copy of the record.
  bool getRecordAtIndex(int row, Record& out) const;
  // Appends the column's value of every row to `out` (not cleared). False
  // for an unknown name.
  bool getColumnValues(const std::string& name, std::vector<std::string>& out) const;
  // Adds (name, value) of every column of the row to `out`; a name already in
  // `out` keeps its value. False for a row out of range.
  bool getEntityAtRow(int row, std::map<std::string, std::string>& out) const;

  bool setValueAtRowAndColumn(int row, int column, const std::string& value);
  bool setValueForKeyAtRow(const std::string& name, int row, const std::string& value);
  // Appends a record of empty texts; `index` becomes its row number. True.
  bool addNewRecord(int& index);
  // Appends a copy when it has exactly one value per column; else false and
  // nothing changes.
  bool addRecord(const Record& record);
  // Not supported: both change nothing and return false.
  bool addRecordAtIndex(const Record& record, int index);
  bool addEntity(const std::map<std::string, std::string>& entity);

 private:
  bool inRange(int row, int column) const;

  int numberOfRows = 0;
  int numberOfColumns = 0;
  std::vector<std::string> columnNames;
  std::vector<Record> records;
};
