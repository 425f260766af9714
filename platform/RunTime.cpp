#include "RunTime.h"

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
    case Err::PermissionDenied: return "Permission denied";
    case Err::PathFileAccess: return "Path/File access error";
    case Err::PathNotFound: return "Path not found";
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
