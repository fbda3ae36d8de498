CREATE OR REPLACE TRIGGER oppo_objetosc_ai AFTER INSERT ON oppo FOR EACH ROW
-- The new position's volume joins its document's kept sum. The card is read
-- with a shared lock, so a change of its volume committed meanwhile is
-- waited for and its new volume taken (the change counts only positions it
-- saw); a position without a quantity brings none and reads no card.
-- The routines that insert many positions at once move the sums of all
-- their rows in one statement (the deferral of oppo_bulk_seq: oppo_wstaw_nowe;
-- the edit copy's blank rows hold no quantity).
BEGIN
  DECLARE v_objetosc DECIMAL(30,10);
  IF NEW.ilosc <> 0 AND IFNULL(LASTVAL(@AUTH@.oppo_bulk_seq) % 2, 0) = 0 THEN
    SET v_objetosc = CAST((SELECT Tw.objetosc FROM @AUTH@.TowrNg_objetosc Tw
                            WHERE Tw.GUID = NEW.IdnTowr LOCK IN SHARE MODE) AS DECIMAL(30,10));
    IF v_objetosc <> 0 THEN
      -- The document's row is there after its first position: updated, not
      -- inserted over (an insert that meets its key costs several times more).
      UPDATE @AUTH@.opng_objetosc SET objetosc = objetosc + NEW.ilosc * v_objetosc WHERE GUIDNg = NEW.GUIDNg;
      IF ROW_COUNT() = 0 THEN
        INSERT INTO @AUTH@.opng_objetosc (GUIDNg, objetosc) VALUES (NEW.GUIDNg, NEW.ilosc * v_objetosc)
          ON DUPLICATE KEY UPDATE objetosc = objetosc + VALUES(objetosc);
      END IF;
    END IF;
  END IF;
END
