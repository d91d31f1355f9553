// The fields of math's records, listed from reflection's side so that math needs no reflection:
// MakeFieldPtr visits any type with a RecordFields overload as a record.
#pragma once

namespace engine {

class FieldVisitor;
struct Keyframe;
class Curve;

void RecordFields(FieldVisitor& v, Keyframe& key);
// Loading keeps the stored order, which designers' data keeps ascending in time.
void RecordFields(FieldVisitor& v, Curve& curve);

}  // namespace engine
