CREATE OR REPLACE TRIGGER zmng_stock_ad AFTER DELETE ON zmng FOR EACH ROW
-- What the deleted order's lines booked on the stock rows is taken back.
BEGIN
  CALL _zmng_stock_book(OLD.GUID, 1);
END
