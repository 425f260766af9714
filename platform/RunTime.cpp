#include "RunTime.h"

#include <filesystem>

std::string ErrorDescription(int number) {
    switch (number) {
    case Err::InvalidCall: return "Invalid procedure call or argument";
    case Err::Overflow: return "Overflow";
    case Err::OutOfMemory: return "Out of memory";
    case Err::SubscriptOutOfRange: return "Subscript out of range";
    case Err::DivisionByZero: return "Division by zero";
    case Err::TypeMismatch: return "Type mismatch";
    case Err::BadFileName: return "Bad file name or number";
    case Err::FileNotFound: return "File not found";
    case Err::DeviceIO: return "Device I/O error";
    case Err::DiskFull: return "Disk full";
    case Err::InputPastEnd: return "Input past end of file";
    case Err::BadRecordNumber: return "Bad record number";
    case Err::PermissionDenied: return "Permission denied";
    case Err::PathFileAccess: return "Path/File access error";
    case Err::PathNotFound: return "Path not found";
    case Err::CannotCreateObject: return "ActiveX component can't create object";
    case Err::Cancelled: return "Cancel was selected.";
    default: return "Application-defined or object-defined error";
    }
}

RunTimeError::RunTimeError(int number) : number_(number), description_(ErrorDescription(number)) {}

RunTimeError::RunTimeError(int number, std::string description)
    : number_(number), description_(std::move(description)) {}

std::string RunTimeErrorText(int number, const std::string& description) {
    return "Error Number =  " + std::to_string(number) + "\r" + description;
}

RunTimeError RunTimeError::OfFile(int number, std::string path, int line) {
    RunTimeError error(number);
    error.path_ = std::move(path);
    error.line_ = line;
    return error;
}

RunTimeError RunTimeError::OfWrittenFile(int number, std::string path) {
    RunTimeError error = OfFile(number, std::move(path));
    error.writing_ = true;
    return error;
}

std::string WriteFailureText(int number) {
    if (number == Err::DiskFull)
        return "ディスクの空き容量が足りないため書き込めませんでした。\r前のファイルはそのまま残っています。\r"
               "空き容量を増やすか、別のフォルダに保存してください。";
    if (number == Err::PathNotFound)
        return "保存先のフォルダが見つからないため書き込めませんでした。\r"
               "フォルダを確かめるか、別のフォルダに保存してください。";
    if (number == Err::DeviceIO)
        return "書き込みの途中で装置のエラーが起きました。\r前のファイルはそのまま残っています。\r"
               "保存先のディスクを確かめるか、別のフォルダに保存してください。";
    return "このフォルダにはファイルを書き込めませんでした。\r前のファイルはそのまま残っています。\r"
           "書き込めるフォルダを選ぶか、フォルダの書き込み許可を確かめてください。";
}

RunTimeError RunTimeError::WithPath(std::string path) const {
    RunTimeError error = *this;
    error.path_ = std::move(path);
    return error;
}

std::string RunTimeErrorText(const RunTimeError& error) {
    return WithFileName(RunTimeErrorText(error.Number(), error.Description()), error.Path(), error.Line());
}

std::string WithFileName(const std::string& text, const std::string& path, int line) {
    if (path.empty()) return text;
    const std::string name = std::filesystem::path(path).filename().string();
    std::string named = text + "\r" + (name.empty() ? path : name);
    if (line > 0) named += " の " + std::to_string(line) + " 行目";
    return named;
}
