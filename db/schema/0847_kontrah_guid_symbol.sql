-- The counterparty's symbol by its key in a narrow index: the persons
-- register looks up the symbol of every person's counterparty, and a
-- look-up in the table's own rows (over a hundred columns each) cost more
-- than reading the person's row.
ALTER TABLE kontrah ADD INDEX IF NOT EXISTS kontrah_guid_symbol (GUID, symbol);
