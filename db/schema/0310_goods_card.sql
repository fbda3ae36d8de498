-- The goods card: its further barcodes are looked up when a new in-store
-- barcode is made, so they are indexed like the first one.
ALTER TABLE TowrNg
  ADD INDEX IF NOT EXISTS ix_towrng_kod1 (kod_kreskowy1),
  ADD INDEX IF NOT EXISTS ix_towrng_kod2 (kod_kreskowy2);
