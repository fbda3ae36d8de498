-- The withdrawn view lists the cards whose record status withdraws them (a
-- few of many): found by the status through its own index instead of by
-- reading every card.
ALTER TABLE TowrNg ADD INDEX IF NOT EXISTS ix_towrng_status (promocja_status);
