CREATE OR REPLACE TRIGGER opng_localtime_bu BEFORE UPDATE ON opng FOR EACH ROW
  -- The row's change time is the server's on every change, also where a
  -- road writes the header whole from its edit copy (the copy's old time):
  -- registers read again the rows changed since their last read by it.
BEGIN
  SET NEW.`localtime` = NOW();
END
