CREATE OR REPLACE PROCEDURE kasabank_numeruj(IN p_guid VARCHAR(38))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The number of a cash document being saved (KP or KW of this
  -- transaction without its number), drawn by the server from its kind's
  -- series of its cash desk (_kasabank_numeruj: the checks of
  -- opng_number_draw, which include that the session may issue the kind in
  -- its period) and written into nrdokkas. Refused inside no transaction:
  -- the number belongs to the save that holds the document. A document that
  -- has its number, an opening balance or another kind takes none. Answers
  -- one row: Nr, the counter, and Numer, the number written ('' when none
  -- was due).
BEGIN
  DECLARE v_nr INT DEFAULT 0;
  DECLARE v_text VARCHAR(100) DEFAULT '';
  CALL _kasabank_numeruj(p_guid, v_nr, v_text);
  SELECT v_nr AS Nr, v_text AS Numer;
END
