-- The positions' update triggers leave their per-row work (the documents'
-- guard, the movement rows) to the statement while the last number this
-- session drew from this sequence is odd: only zelto_oppo_mag_tool draws
-- from it, around its one update of a document's positions, and does that
-- work itself for all of them once (the program's role holds nothing in
-- the logon schema, so no other statement can defer it).
-- Without a cache of numbers, as a Galera cluster takes a sequence (each
-- number drawn is written, which these few draws a call can afford).
CREATE SEQUENCE IF NOT EXISTS @AUTH@.oppo_bulk_seq NOCACHE;
ALTER SEQUENCE @AUTH@.oppo_bulk_seq NOCACHE;
