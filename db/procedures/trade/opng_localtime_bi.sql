CREATE OR REPLACE TRIGGER opng_localtime_bi BEFORE INSERT ON opng FOR EACH ROW
  -- The row's change time is the server's: registers read again the rows
  -- changed since their last read by it, whatever road wrote the row.
BEGIN
  SET NEW.`localtime` = NOW();
END
