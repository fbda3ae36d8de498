-- The collective transfer of a day's orders sums their lines by the orders'
-- completion day and dispatch warehouse.
CREATE INDEX IF NOT EXISTS ix_zmng_termin_magwys ON zmng (terminrealizacji, magazynwys);
